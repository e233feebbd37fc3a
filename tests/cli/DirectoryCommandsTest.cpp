#include "support/PortalHomeTest.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {
const QString Fixtures = QStringLiteral(ORVINA_FIXTURE_DIR "/vcard/");

class DirectoryCommands : public PortalHomeTest {
protected:
    // Creates the folder first, then copies each demo .vcf into it; twelve files reach the folder.
    void addDemoContacts() {
        QDir().mkpath(home.filePath(QStringLiteral("contacts")));
        const QString demo = QStringLiteral(ORVINA_SOURCE_DIR "/resources/demo/contacts/");
        for (const QString& file : QDir(demo).entryList({QStringLiteral("*.vcf")}))
            QFile::copy(demo + file, home.filePath(QStringLiteral("contacts/") + file));
    }

    ProcessResult cli(const QStringList& arguments) { return runCli(home.path(), arguments); }

    // Runs `directory` and drops its first line, the heading; rows are semicolon-separated, with
    // the id first and the address third, as later tests split them.
    QStringList directoryRows() {
        const ProcessResult result = cli({QStringLiteral("directory")});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        QStringList rows = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
        rows.removeFirst(); // the heading
        return rows;
    }
};
} // namespace

// Imports three contacts and lists them by id as tab-separated id, name, address and phone; an
// empty field stays an empty column. Corner Bakery has neither an address nor a phone, so its line
// ends in two tabs. A missing file gives 1 and a bare `contacts` gives 2.
TEST_F(DirectoryCommands, ImportAndList) {
    const ProcessResult imported = cli({QStringLiteral("contacts"), QStringLiteral("import"),
                                        Fixtures + QStringLiteral("multi-export.vcf")});
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_TRUE(imported.out.startsWith("imported 3 contacts")) << imported.out.constData();
    const ProcessResult listed = cli({QStringLiteral("contacts"), QStringLiteral("list")});
    EXPECT_EQ(QString::fromUtf8(listed.out),
              QStringLiteral("1\t박민수\t서울시강남구신사동 501\t\n"
                             "2\t이영희\t서울시중구명동2가 33\t011-222-3333\n"
                             "3\tCorner Bakery\t\t\n"));
    const ProcessResult missing = cli({QStringLiteral("contacts"), QStringLiteral("import"),
                                       home.filePath(QStringLiteral("none.vcf"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("cannot import"));
    EXPECT_EQ(cli({QStringLiteral("contacts")}).exitCode, 2);
}

// The first sync stores all twelve demo contacts with positions and shows progress on stderr as
// (n/12). After one file is removed, the second pass matches the other 11 and deletes the row
// whose file is gone.
TEST_F(DirectoryCommands, SyncStoresTheDemoContactsThenMatchesThem) {
    addDemoContacts();
    const ProcessResult first = cli({QStringLiteral("sync")});
    EXPECT_EQ(first.exitCode, 0) << first.err.constData();
    EXPECT_TRUE(first.out.contains("sync completed: 12 contacts")) << first.out.constData();
    EXPECT_TRUE(first.out.contains("stored:           12 (0 without position)"));
    EXPECT_TRUE(first.err.contains("(12/12)"));
    const QStringList rows = directoryRows();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("1;김민준;서울시강남구역삼동 737;37.")));

    QFile::remove(home.filePath(QStringLiteral("contacts/12-seo-eunji.vcf")));
    const ProcessResult second = cli({QStringLiteral("sync")});
    EXPECT_TRUE(second.out.contains("matched:          11")) << second.out.constData();
    EXPECT_TRUE(second.out.contains("deleted:          1"));
    EXPECT_EQ(directoryRows().size(), 11);
}

// With the host on port 1 nothing can be looked up. Of three contacts, the one without an address
// is named under its own count, and the two others fail with "download failed".
TEST_F(DirectoryCommands, SyncNamesTheContactsWithoutPosition) {
    cli({QStringLiteral("contacts"), QStringLiteral("import"),
         Fixtures + QStringLiteral("multi-export.vcf")});
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=127.0.0.1:1\n");
    const ProcessResult result = cli({QStringLiteral("sync")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains("without address:  1\n    Corner Bakery\n"))
        << result.out.constData();
    EXPECT_TRUE(result.out.contains("failed:           2\n"));
    EXPECT_TRUE(result.out.contains("이영희 (서울시중구명동2가 33): download failed"));
}

// After twelve rows are stored, the folder is emptied and three new contacts are imported. With
// 300 ms latency the sync is still looking them up when SIGINT arrives. It exits 130, the shell
// convention of 128 plus SIGINT's number 2.
TEST_F(DirectoryCommands, InterruptCancelsAndKeepsEveryRow) {
    addDemoContacts();
    ASSERT_EQ(cli({QStringLiteral("sync")}).exitCode, 0);
    // A slow portal, and every contact new again: the pass is still running at the interrupt.
    PortalServer slow({QStringLiteral("--latency"), QStringLiteral("300")});
    ASSERT_TRUE(slow.isRunning());
    home.write(QStringLiteral("Services.ini"),
               "[hosts]\ndefault=" + slow.hostAndPort().toUtf8() + "\n");
    for (const QString& file : QDir(home.filePath(QStringLiteral("contacts"))).entryList())
        QFile::remove(home.filePath(QStringLiteral("contacts/") + file));
    cli({QStringLiteral("contacts"), QStringLiteral("import"),
         Fixtures + QStringLiteral("multi-export.vcf")});

    // Started directly rather than through `cli`, because the test must signal the process while
    // it runs.
    QProcess process;
    process.start(QStringLiteral(ORVINA_CLI_PATH),
                  {QStringLiteral("--home"), home.path(), QStringLiteral("sync")});
    ASSERT_TRUE(process.waitForStarted());
    process.setReadChannel(QProcess::StandardError);
    // Waits for the first stderr output, the first progress line, so the interrupt falls inside
    // the pass.
    ASSERT_TRUE(process.waitForReadyRead(10000)); // the first progress
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(process.readAllStandardOutput().contains("sync cancelled"));
    // The twelve rows of contacts no longer in the folder are not the cancelled pass's to delete.
    EXPECT_GE(directoryRows().size(), 12);
}

// Saves a named position. Its row ends with the given latitude and longitude followed by 1 and 0,
// and its address comes back from the portal. `lookup` by that row's id prints the fields, and a
// later sync keeps the row, with its last field now 1.
TEST_F(DirectoryCommands, SavedPositionIsLookedUpAndKeptBySync) {
    const ProcessResult saved =
        cli({QStringLiteral("save-position"), QStringLiteral("--name"), QStringLiteral("우리집"),
             QStringLiteral("--lat"), QStringLiteral("37.5001"), QStringLiteral("--lon"),
             QStringLiteral("127.0364")});
    EXPECT_EQ(saved.exitCode, 0) << saved.err.constData();
    EXPECT_TRUE(saved.out.startsWith("저장완료"));
    const QStringList rows = directoryRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral(";37.5001;127.0364;1;0;")));
    const QString id = rows.first().section(u';', 0, 0);
    const QString address = rows.first().section(u';', 2, 2);
    EXPECT_TRUE(address.startsWith(QStringLiteral("서울특별시 강남구"))) << qPrintable(address);

    const ProcessResult lookup = cli({QStringLiteral("lookup"), id});
    EXPECT_EQ(lookup.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(lookup.out).contains(QStringLiteral("name: 우리집\n")));
    EXPECT_TRUE(lookup.out.contains("picture: none\nflag: 1\nsource: contacts\n"));

    EXPECT_EQ(cli({QStringLiteral("sync")}).exitCode, 0);
    EXPECT_TRUE(directoryRows().first().endsWith(QStringLiteral(";1;1;")));
}

// A missing or non-numeric id, an extra word, or a missing or non-numeric coordinate is a usage
// error (2). A well-formed id that is unknown gives 1.
TEST_F(DirectoryCommands, WrongArgumentsAndUnknownIds) {
    const struct {
        QStringList arguments;
        int exitCode;
    } rows[] = {
        {{"lookup"}, 2},
        {{"lookup", "x"}, 2},
        {{"lookup", "42"}, 1},
        {{"sync", "now"}, 2},
        {{"directory", "all"}, 2},
        {{"save-position", "--name", "a"}, 2},
        {{"save-position", "--name", "a", "--lat", "north", "--lon", "1"}, 2},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cli(row.arguments).exitCode, row.exitCode) << qPrintable(row.arguments.join(' '));
    // Latitude 0 still exits 0, but a warning goes to stderr.
    const ProcessResult noFix =
        cli({"save-position", "--name", "여기", "--lat", "0", "--lon", "127"});
    EXPECT_EQ(noFix.exitCode, 0);
    EXPECT_TRUE(
        QString::fromUtf8(noFix.err).contains(QStringLiteral("GPS 정보가 올바르지 않습니다.")));
}

// With the host unreachable, all three contacts stay unplaced. The one without an address is
// listed first, then the two failed ones by id. Once the portal is restored, `sync --retry` places
// the two with addresses; Corner Bakery stays unplaced, and the directory holds two rows.
TEST_F(DirectoryCommands, UnplacedContactsAreListedAndRetried) {
    cli({QStringLiteral("contacts"), QStringLiteral("import"),
         Fixtures + QStringLiteral("multi-export.vcf")});
    // Built now so the portal's host can be written back after the failing pass.
    const QByteArray portalHost = "[hosts]\ndefault=" + portal.hostAndPort().toUtf8() + "\n";
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=127.0.0.1:1\n");
    ASSERT_EQ(cli({QStringLiteral("sync")}).exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(cli({QStringLiteral("unplaced")}).out),
              QStringLiteral("3\tCorner Bakery\t\t주소 없음\n"
                             "1\t박민수\t서울시강남구신사동 501\t위치 가져오기 실패\n"
                             "2\t이영희\t서울시중구명동2가 33\t위치 가져오기 실패\n"));

    home.write(QStringLiteral("Services.ini"), portalHost);
    const ProcessResult retried = cli({QStringLiteral("sync"), QStringLiteral("--retry")});
    EXPECT_EQ(retried.exitCode, 0) << retried.err.constData();
    EXPECT_TRUE(retried.out.contains("sync completed: 3 contacts")) << retried.out.constData();
    EXPECT_EQ(QString::fromUtf8(cli({QStringLiteral("unplaced")}).out),
              QStringLiteral("3\tCorner Bakery\t\t주소 없음\n"));
    EXPECT_EQ(directoryRows().size(), 2);
    EXPECT_EQ(cli({QStringLiteral("unplaced"), QStringLiteral("x")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("sync"), QStringLiteral("--again")}).exitCode, 2);
}
