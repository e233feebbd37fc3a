/*
 * Runs the built orvina program as a child process and checks how it behaves from the command
 * line. It covers help and version text, exit code 2 with the offending value or usage on bad
 * options, the tour's screenshots at each screen size, exit code 1 without a display, and the
 * data-folder lock that turns away a second program. Each test passes its own TestHome through
 * --home. Short runs use runProcess and read its captured output, while long-lived runs use
 * RunningProgram, which waits for the paint report before the test acts.
 */
#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Starts the program at the path compiled in as ORVINA_PROGRAM_PATH; exit code and captured output
// come back in a ProcessResult.
ProcessResult runProgram(const QStringList& arguments) {
    return runProcess(QStringLiteral(ORVINA_PROGRAM_PATH), arguments);
}
} // namespace

TEST(Program, HelpAndVersion) {
    const ProcessResult help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--home", "--screen", "--dpi", "--tour", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    const ProcessResult version = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "orvina 2.2 Build 48\n");
}

TEST(Program, WrongOptionValuesAreNamed) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    // Each case pairs bad arguments with the text stderr must name: the bad value itself, or the
    // expected format when the value is missing, as with a bare --screen.
    const Case cases[] = {{{"--screen", "240by320"}, "240by320"},
                          {{"--screen"}, "WIDTHxHEIGHT"},
                          {{"--dpi", "many"}, "many"},
                          {{"--dpi", "5"}, "'5'"},
                          {{"--tour"}, "--tour"}};
    // One home is shared by all cases, since each run is expected to stop with exit code 2.
    TestHome home;
    for (const Case& c : cases) {
        const ProcessResult result =
            runProgram(QStringList{QStringLiteral("--home"), home.path()} + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << qPrintable(c.arguments.join(' '));
        EXPECT_TRUE(result.err.contains(c.named)) << result.err.constData();
    }
}

TEST(Program, TourWritesOneScreenshotPerPageAtTheScreenSize) {
    struct Case {
        QString screen;
        QSize size;
    };
    const Case cases[] = {{QStringLiteral("240x320"), {240, 320}},
                          {QStringLiteral("480x640"), {480, 640}},
                          {QStringLiteral("320x240"), {320, 240}}};
    for (const Case& c : cases) {
        // A fresh home and tour folder per case keep one size's screenshots and database from
        // satisfying the next case's checks.
        TestHome home;
        QTemporaryDir tour;
        const ProcessResult result =
            runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("--screen"), c.screen,
                        QStringLiteral("--tour"), tour.path()});
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
        // The tour prints one screenshot path per line; the empty piece after the final newline is
        // dropped before counting.
        const QStringList paths = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
        // Twelve pages, then the menus.
        ASSERT_EQ(paths.size(), 15) << result.out.constData();
        EXPECT_TRUE(paths[0].endsWith(QStringLiteral("00-CVezGraphDlg.png")));
        EXPECT_TRUE(paths[1].endsWith(QStringLiteral("01-CVezListDlg.png")));
        EXPECT_TRUE(paths[11].endsWith(QStringLiteral("11-CDetailInfoPopup.png")));
        // Only the twelve page shots must match the screen size exactly; the shot at index 12 only
        // has to load as an image.
        for (qsizetype i = 0; i < 12; ++i)
            EXPECT_EQ(QImage(paths[i]).size(), c.size) << qPrintable(paths[i]);
        EXPECT_FALSE(QImage(paths[12]).isNull());
        // The acquaintance database is opened for the run, so it exists afterwards.
        EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Directory.db"))));
    }
}

TEST(Program, AnUnknownOptionIsAnErrorWithTheUsage) {
    TestHome home;
    // Covers a misspelt option with no --home, an unknown flag, and a stray positional argument;
    // either the full usage or a pointer to --help is accepted on stderr.
    for (const QStringList& arguments :
         {QStringList{"--sreen", "240x320"}, QStringList{"--home", home.path(), "--fast"},
          QStringList{"--home", home.path(), "stray"}}) {
        const ProcessResult result = runProgram(arguments);
        EXPECT_EQ(result.exitCode, 2) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(result.err.contains("Usage: orvina") || result.err.contains("see --help"))
            << result.err.constData();
    }
    const ProcessResult typo = runProgram({QStringLiteral("--sreen"), QStringLiteral("240x320")});
    EXPECT_TRUE(typo.err.contains("unknown option '--sreen'")) << typo.err.constData();
    EXPECT_TRUE(typo.err.contains("Usage: orvina")) << typo.err.constData();
}

TEST(Program, WithoutADisplayOnlyTheTourRuns) {
    TestHome home;
    QProcess process;
    // Removing every variable that could select a display or Qt platform leaves the program
    // without one, so a run without --tour must exit with code 1.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVINA_PROGRAM_PATH), {QStringLiteral("--home"), home.path()});
    // QProcess is used directly instead of runProgram so the environment can be changed; the 30
    // second wait bounds a hang.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("needs a display"));
}

namespace {
// orvina running on a data folder until the test ends, or until it is killed.
class RunningProgram {
public:
    // --report-first-paint makes the program print a line containing "painted" once its window is
    // drawn.
    explicit RunningProgram(const QString& home) {
        process.start(QStringLiteral(ORVINA_PROGRAM_PATH),
                      {QStringLiteral("--home"), home, QStringLiteral("--report-first-paint")});
    }
    // Killing in the destructor keeps a failed assertion from leaving the program running and
    // holding the data folder.
    ~RunningProgram() { kill(); }
    // True once the window has been painted.
    bool waitForPaint() {
        // Polls in 200 ms steps, appending stdout to out, until "painted" appears, the program
        // exits, or 60 seconds pass; out keeps everything read so later checks can count reports.
        const QDeadlineTimer deadline(60000);
        while (!out.contains("painted") && !deadline.hasExpired() &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            out += process.readAllStandardOutput();
        }
        return out.contains("painted");
    }
    void kill() {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    QByteArray out;
};
} // namespace

TEST(Program, ASecondProgramOnTheDataFolderSaysWhoHasItAndEnds) {
    TestHome home;
    RunningProgram first(home.path());
    // The first program must be painted, and so hold the folder, before the second starts.
    ASSERT_TRUE(first.waitForPaint()) << first.process.readAllStandardError().constData();
    const ProcessResult second = runProgram({QStringLiteral("--home"), home.path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains("in use")) << second.err.constData();
    EXPECT_TRUE(second.err.contains(QByteArray::number(first.process.processId())))
        << second.err.constData();
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // A crash leaves the lock file behind; the next program takes the folder over.
    first.kill();
    ASSERT_TRUE(QFile::exists(home.filePath(QStringLiteral("Orvina.lock"))));
    RunningProgram next(home.path());
    EXPECT_TRUE(next.waitForPaint()) << next.process.readAllStandardError().constData();
}

TEST(Program, TheFirstPaintIsReportedOnce) {
    TestHome home;
    RunningProgram program(home.path());
    ASSERT_TRUE(program.waitForPaint());
    // The map page keeps painting: its refresh and the map image.
    QThread::msleep(4000);
    program.out += program.process.readAllStandardOutput();
    EXPECT_EQ(program.out.count("painted"), 1) << program.out.constData();
}
