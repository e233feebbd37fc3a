/*
 * Tests the "search" command. Its output is a "kind=" line, then a "total=" line, then up to ten
 * tab-separated result rows. The fixture tests use the embedded portal: they check paging with
 * --start, the region answer, argument errors and an unreachable portal. The last test uses a
 * scripted server with a single canned answer, to check that tabs and newlines inside a field
 * become spaces.
 */
#include "support/PortalHomeTest.h"
#include "support/ProcessRun.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

namespace {
class CliSearch : public PortalHomeTest {};

// Splitting on '\n' leaves an empty piece after the last newline; removing empty pieces keeps it
// from counting as a row.
QList<QByteArray> lines(const QByteArray& out) {
    QList<QByteArray> all = out.split('\n');
    all.removeAll(QByteArray());
    return all;
}
} // namespace

TEST_F(CliSearch, FirstPageThenALaterOne) {
    const ProcessResult first = runCli(home.path(), {"search", "종로구 약국"});
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    const QList<QByteArray> rows = lines(first.out);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], "kind=company");
    ASSERT_TRUE(rows[1].startsWith("total="));
    const int total = rows[1].mid(6).toInt();
    // A page holds at most ten rows after the two header lines. For example, total=4 gives 6 lines
    // and total=37 gives 12.
    EXPECT_EQ(rows.size(), 2 + std::min(total, 10));
    const QList<QByteArray> fields = rows[2].split('\t');
    // Every result row has twelve fields. Field 0 is its number on the page, starting at 1, and
    // field 6 holds the district for this query.
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[0], "1");
    EXPECT_TRUE(fields[6].contains("종로구")) << rows[2].constData();
    // The words were run together before the query was sent.
    EXPECT_FALSE(portal.log().contains("%20")) << portal.log().constData();

    const ProcessResult all = runCli(home.path(), {"search", "약국"});
    // value(1) yields an empty array if the line is missing, so the total becomes 0 and the ASSERT
    // below fails instead of crashing.
    const int pharmacies = lines(all.out).value(1).mid(6).toInt();
    ASSERT_GT(pharmacies, 10);
    const ProcessResult second = runCli(home.path(), {"search", "약국", "--start", "11"});
    ASSERT_EQ(second.exitCode, 0) << second.err.constData();
    const QList<QByteArray> later = lines(second.out);
    // The second page holds what remains after the first ten, up to ten more. With 23 pharmacies
    // that is 2+10 lines; with 14 it is 2+4. Row numbering starts again at 1 on the new page.
    EXPECT_EQ(later.size(), 2 + std::min(pharmacies - 10, 10));
    EXPECT_TRUE(later.value(2).startsWith("1\t"));
    // The query string the portal received must end in "&output=xml&cn=10&cb=11", with 11 taken
    // from --start.
    EXPECT_TRUE(portal.logWith("&output=xml&cn=10&cb=11").contains("&output=xml&cn=10&cb=11"));
}

TEST_F(CliSearch, RegionAnswer) {
    const ProcessResult result = runCli(home.path(), {"search", "서울", "--start", "21"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QList<QByteArray> rows = lines(result.out);
    EXPECT_EQ(rows.value(0), "kind=region");
    EXPECT_EQ(rows.value(1), "total=25");
    // A region answer with total=25 leaves 5 rows on the page that starts at 21.
    EXPECT_EQ(rows.size(), 2 + 5);
}

TEST_F(CliSearch, BadArgumentsAndNoService) {
    EXPECT_EQ(runCli(home.path(), {"search"}).exitCode, 2);
    // --start must be a positive whole number, so 0 and "x" are usage errors, as is a second query
    // word.
    EXPECT_EQ(runCli(home.path(), {"search", "약국", "--start", "0"}).exitCode, 2);
    EXPECT_EQ(runCli(home.path(), {"search", "약국", "--start", "x"}).exitCode, 2);
    EXPECT_EQ(runCli(home.path(), {"search", "a", "b"}).exitCode, 2);
    portal.stop();
    const ProcessResult first = runCli(home.path(), {"search", "약국"});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_TRUE(first.err.contains("could not be reached")) << first.err.constData();
    // Without the portal, a later page fails with 1 just like the first page.
    EXPECT_EQ(runCli(home.path(), {"search", "약국", "--start", "11"}).exitCode, 1);
}

// The canned company's name contains a tab, written as &#9;, and its comment contains a newline.
// If either reached the output as it is, the record would no longer be twelve fields on one line.
TEST(CliSearchOutput, FieldsStayOnTheirLine) {
    const QByteArray body = "<MPS><HEADER><use>company</use><total_company>1</total_company>"
                            "</HEADER><RES><COMPANY><I><cname>A&#9;B</cname><comment>line one\n"
                            "line two</comment></I></COMPANY></RES></MPS>";
    ScriptedServer server(
        {ScriptedServer::readRequest(),
         ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body)});
    ASSERT_TRUE(server.isListening());
    TestHome home;
    // The default host in Services.ini sends every service to the scripted server, which answers
    // exactly one request.
    home.write("Services.ini", "[hosts]\ndefault=" + server.host().toUtf8() + "\n");
    const ProcessResult result = runCli(home.path(), {"search", "ab"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QList<QByteArray> rows = lines(result.out);
    ASSERT_EQ(rows.size(), 3);
    const QList<QByteArray> fields = rows[2].split('\t');
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[1], "A B");
    EXPECT_EQ(fields[11], "line one line two");
}
