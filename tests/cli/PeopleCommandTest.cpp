/*
 * Tests the "people" command against a directory filled by a real sync. Before each test, the
 * fixture copies the demo vCards into home/contacts and runs "sync" through the embedded portal
 * that PortalHomeTest provides. Each test then queries "people" by name, by initial consonants or
 * by address, optionally measured from a "--near" position. It splits the output into lines and
 * then into tab-separated columns.
 */
#include "support/PortalHomeTest.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// The demo contacts synced through the embedded portal into a real directory.
class PeopleCommand : public PortalHomeTest {
protected:
    void SetUp() override {
        PortalHomeTest::SetUp();
        QDir().mkpath(home.filePath(QStringLiteral("contacts")));
        const QString demo = QStringLiteral(ORVINA_SOURCE_DIR "/resources/demo/contacts/");
        for (const QString& file : QDir(demo).entryList({QStringLiteral("*.vcf")}))
            QFile::copy(demo + file, home.filePath(QStringLiteral("contacts/") + file));
        // ASSERT stops the test here if the sync fails, because every query below depends on the
        // synced rows.
        ASSERT_EQ(cli({QStringLiteral("sync")}).exitCode, 0);
    }

    ProcessResult cli(const QStringList& arguments) { return runCli(home.path(), arguments); }

    // The lines of "people" with the arguments.
    QStringList lines(const QStringList& arguments) {
        const ProcessResult result = cli(QStringList{QStringLiteral("people")} + arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        // SkipEmptyParts drops the empty piece after the final newline, so output with no matches
        // gives an empty list.
        return QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
    }
};
} // namespace

TEST_F(PeopleCommand, NameAddressAndInitialsInThePagesOrder) {
    // Near Seoul City Hall: 박지훈 in Myeong-dong is close by to the east.
    const QStringList near = {QStringLiteral("--near"), QStringLiteral("37.5663"),
                              QStringLiteral("126.9779")};
    const QStringList byName = lines(QStringList{QStringLiteral("박지훈")} + near);
    ASSERT_EQ(byName.size(), 1);
    // Each result line has exactly four tab-separated columns: a leading number, the name, a
    // distance ending in " m", and a fourth column.
    const QStringList columns = byName.first().split(u'\t');
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns[0], QStringLiteral("3"));
    EXPECT_EQ(columns[1], QStringLiteral("박지훈"));
    EXPECT_TRUE(columns[2].endsWith(QStringLiteral(" m"))) << qPrintable(columns[2]);
    EXPECT_EQ(columns[3], QStringLiteral("동"));

    // ㅂㅈㅎ are the initial consonants of 박지훈, so this query must give the very same line as the
    // full name.
    EXPECT_EQ(lines(QStringList{QStringLiteral("ㅂㅈㅎ")} + near), byName);
    // With --address, the word is matched against addresses. Two contacts live in 마포구, and they
    // are listed nearest first from the --near point.
    const QStringList mapo =
        lines(QStringList{QStringLiteral("마포구"), QStringLiteral("--address")} + near);
    ASSERT_EQ(mapo.size(), 2); // 서교동 is nearer City Hall than 상암동
    EXPECT_TRUE(mapo[0].startsWith(QStringLiteral("2\t이서연\t")));
    EXPECT_TRUE(mapo[1].startsWith(QStringLiteral("11\t오승민\t")));
    // A name that matches nothing still exits with 0; the result is simply no lines.
    EXPECT_TRUE(lines({QStringLiteral("없는이름")}).isEmpty());
}

TEST_F(PeopleCommand, WrongArguments) {
    // Each of these must exit with 2. The cases are: no query, two queries, --near with only one
    // coordinate, and a latitude that is not a number.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("people")},
          QStringList{QStringLiteral("people"), QStringLiteral("a"), QStringLiteral("b")},
          QStringList{QStringLiteral("people"), QStringLiteral("a"), QStringLiteral("--near"),
                      QStringLiteral("37.5")},
          QStringList{QStringLiteral("people"), QStringLiteral("a"), QStringLiteral("--near"),
                      QStringLiteral("x"), QStringLiteral("127")}}) {
        EXPECT_EQ(runCli(home.path(), arguments).exitCode, 2) << qPrintable(arguments.join(u' '));
    }
}
