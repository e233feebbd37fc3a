#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    const Case cases[] = {{{"--screen", "240by320"}, "240by320"},
                          {{"--screen"}, "WIDTHxHEIGHT"},
                          {{"--dpi", "many"}, "many"},
                          {{"--dpi", "5"}, "'5'"},
                          {{"--tour"}, "--tour"}};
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
        TestHome home;
        QTemporaryDir tour;
        const ProcessResult result =
            runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("--screen"), c.screen,
                        QStringLiteral("--tour"), tour.path()});
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
        const QStringList paths = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(paths.size(), 14) << result.out.constData();
        EXPECT_TRUE(paths[0].endsWith(QStringLiteral("00-CVezGraphDlg.png")));
        EXPECT_TRUE(paths[10].endsWith(QStringLiteral("11-CDetailInfoPopup.png")));
        for (qsizetype i = 0; i < 11; ++i)
            EXPECT_EQ(QImage(paths[i]).size(), c.size) << qPrintable(paths[i]);
        EXPECT_FALSE(QImage(paths[11]).isNull());
        // The acquaintance database is opened for the run, so it exists afterwards.
        EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Directory.db"))));
    }
}
