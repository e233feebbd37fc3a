/*
 * Runs BusinessSearch against a ScriptedServer that reads one request and sends back one scripted
 * reply. The tests check the exact request line on the wire and how the reply status is handled.
 * reply wraps a body in an HTTP/1.1 response with an XML content type and a matching
 * Content-Length. OneBusiness is a company answer with a single record whose name holds an escaped
 * ampersand.
 */
#include "platform/ServiceHosts.h"
#include "search/BusinessSearch.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
QByteArray reply(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

const QByteArray OneBusiness = "<MPS><HEADER><use>company</use><total_company>1</total_company>"
                               "</HEADER><RES><COMPANY><I><cname>H&amp;M</cname></I></COMPANY>"
                               "</RES></MPS>";
} // namespace

TEST(BusinessSearchWire, QueryReachesTheServerWhole) {
    TestHome home;
    ScriptedServer server(
        {ScriptedServer::readRequest(), ScriptedServer::send(reply("200 OK", OneBusiness))});
    ASSERT_TRUE(server.isListening());
    ServiceHosts::useDefault(server.host());
    BusinessSearch search;
    // The query mixes characters that would cut the p parameter with Korean text, so both kinds of
    // escaping show in the request line.
    ASSERT_TRUE(search.search(QString::fromUtf8("H&M#1+역삼")));
    // The client sends the rest of the query in CP949, escaped ("역삼" is BF AA BB EF).
    EXPECT_TRUE(server.request().startsWith(
        "GET /search/distribution?p=H%26M%231%2B%BF%AA%BB%EF&appid=qzv&cn=10 HTTP/1.1\r\n"))
        << server.request().constData();
    // The &amp; entity in the answer reads back as a plain & in the name.
    EXPECT_EQ(search.readTotal(), 1);
    PoiRecord records[1];
    search.readPage(records, 1);
    EXPECT_EQ(records[0].name, "H&M");
}

TEST(BusinessSearchWire, ErrorStatusIsAFailedSearch) {
    TestHome home;
    ScriptedServer server({ScriptedServer::readRequest(),
                           ScriptedServer::send(reply("503 Service Unavailable", OneBusiness))});
    ASSERT_TRUE(server.isListening());
    ServiceHosts::useDefault(server.host());
    // A 503 status makes the search fail even though the body holds a valid answer.
    EXPECT_FALSE(BusinessSearch().search("a"));
}
