// Downloads from a scripted peer: the request text byte for byte, and responses no good server
// sends.
#include "net/HttpClient.h"
#include "support/HttpClientTestSeam.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
using Step = ScriptedServer::Step;

// Waits of the program's client are 10 s; these tests give it this much instead.
constexpr int ShortWait = 300;
constexpr int LongerThanWait = 3000;

const QByteArray FixedHeaders =
    "Accept: */*\r\n"
    "UA-CPU: ARM\r\n"
    "Accept-Encoding: gzip,deflate\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows CE; PPC)\r\n"
    "Connection: Keep-Alive\r\n"
    "\r\n";
const QByteArray OkHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
const QByteArray ChunkedHeader = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

QByteArray headerOfLength(int length) {
    const QByteArray start = "HTTP/1.1 200 OK\r\nX-Filler: ";
    const QByteArray end = "\r\n\r\n";
    return start + QByteArray(length - start.size() - end.size(), 'a') + end;
}

struct ResponseCase {
    const char* name;
    std::vector<Step> response; // played after the request has been read
    uint32_t result;
    std::optional<QByteArray> file; // none: no file may be created
};

void PrintTo(const ResponseCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<ResponseCase> responseCases() {
    const QByteArray bigChunk(10000, 'z');
    return {
        {"LengthEndsTheBodyWithoutClose",
         {ScriptedServer::send(OkHello), ScriptedServer::wait(LongerThanWait)},
         HttpClient::Ok,
         "hello"},
        {"LengthZeroIsReadUntilClose",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nabc")},
         HttpClient::Ok,
         "abc"},
        {"NoLengthIsReadUntilClose",
         {ScriptedServer::send("HTTP/1.0 200 OK\r\n\r\nxyz"), ScriptedServer::wait(50),
          ScriptedServer::send("123")},
         HttpClient::Ok,
         "xyz123"},
        {"NoLengthKeptOpenRunsIntoTheWait",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\nxyz"), ScriptedServer::wait(LongerThanWait)},
         HttpClient::ConnectionTimeout,
         "xyz"},
        {"BytesPastTheLengthAreNotStored",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA")},
         HttpClient::Ok,
         "hello"},
        {"LengthCutShortByClose",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello")},
         HttpClient::ConnectionTimeout,
         "hello"},
        {"StallMidBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
          ScriptedServer::wait(LongerThanWait), ScriptedServer::send("world")},
         HttpClient::ConnectionTimeout,
         "hello"},
        {"ResetMidBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
          ScriptedServer::wait(50), ScriptedServer::reset()},
         HttpClient::ConnectionTimeout,
         "hello"},
        {"ChunksOfFiveAndSix",
         {ScriptedServer::send(ChunkedHeader + "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::Ok,
         "hello world"},
        {"ChunkSentInPieces",
         {ScriptedServer::send(ChunkedHeader + "5\r"), ScriptedServer::wait(20),
          ScriptedServer::send("\nhel"), ScriptedServer::wait(20),
          ScriptedServer::send("lo\r\n0\r\n\r\n")},
         HttpClient::Ok,
         "hello"},
        {"ChunkExtensionsAreIgnored",
         {ScriptedServer::send(ChunkedHeader +
                               "5;name=value\r\nhello\r\n 1 ; x\r\n!\r\n0;last\r\n\r\n")},
         HttpClient::Ok,
         "hello!"},
        {"ChunkLargerThanTheBuffer",
         {ScriptedServer::send(ChunkedHeader + "2710\r\n" + bigChunk + "\r\n0\r\n\r\n")},
         HttpClient::Ok,
         bigChunk},
        {"LastChunkThenSilence",
         {ScriptedServer::send(ChunkedHeader + "5\r\nhello\r\n0\r\n"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::ConnectionTimeout,
         "hello"},
        {"ChunkedCutShortByClose",
         {ScriptedServer::send(ChunkedHeader + "5\r\nhello\r\n")},
         HttpClient::ConnectionTimeout,
         "hello"},
        {"ChunkSizeLinePastTheBuffer",
         {ScriptedServer::send(ChunkedHeader + QByteArray(4000, '0'))},
         HttpClient::ConnectionTimeout,
         ""},
        {"NotFoundStoresItsBodyButFails",
         {ScriptedServer::send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!")},
         HttpClient::DownloadFailure,
         "not here!"},
        {"ServerErrorFails",
         {ScriptedServer::send("HTTP/1.1 500 Oops\r\n\r\nbroken")},
         HttpClient::DownloadFailure,
         "broken"},
        {"NoStatusLineFails",
         {ScriptedServer::send("garbage\r\n\r\nbody")},
         HttpClient::DownloadFailure,
         "body"},
        {"OtherLetterCaseOfLengthIsNotRecognised",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello world")},
         HttpClient::Ok,
         "hello world"},
        {"OtherLetterCaseOfChunkedIsNotRecognised",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n"
                               "5\r\nhello\r\n0\r\n\r\n")},
         HttpClient::Ok,
         "5\r\nhello\r\n0\r\n\r\n"},
        {"HeaderOf3999BytesIsAccepted",
         {ScriptedServer::send(headerOfLength(3999) + "ok")},
         HttpClient::Ok,
         "ok"},
        {"HeaderPast3999BytesFails",
         {ScriptedServer::send(headerOfLength(4000) + "ok")},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"HeaderCutShortByClose",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Le")},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"SilenceBeforeTheHeader",
         {ScriptedServer::wait(LongerThanWait)},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"CloseWithoutAnswer", {}, HttpClient::ConnectionTimeout, std::nullopt},
    };
}

class HttpClientResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(HttpClientResponse, StoresWhatTheBodyHolds) {
    const ResponseCase& row = GetParam();
    std::vector<Step> script{ScriptedServer::readRequest()};
    script.insert(script.end(), row.response.begin(), row.response.end());
    ScriptedServer server(script);
    ASSERT_TRUE(server.isListening());
    TestHome home;
    const QString file = home.filePath("answer.bin");

    EXPECT_EQ(HttpClientTestSeam::DownloadToFile(server.url("x"), file, ShortWait), row.result);
    if (row.file)
        EXPECT_EQ(home.read("answer.bin"), *row.file);
    else
        EXPECT_FALSE(QFile::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Peers, HttpClientResponse, ::testing::ValuesIn(responseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* name;
    QString path;      // after "http://HOST/"
    QByteArray target; // what follows "GET " in the request line
};

void PrintTo(const RequestCase& row, std::ostream* out) {
    *out << row.name;
}

class HttpClientRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(HttpClientRequest, IsSentByteForByte) {
    const RequestCase& row = GetParam();
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    ASSERT_TRUE(server.isListening());
    TestHome home;

    EXPECT_EQ(HttpClient::DownloadToFile(server.url(row.path), home.filePath("a")), HttpClient::Ok);
    EXPECT_EQ(server.request(), "GET " + row.target + " HTTP/1.1\r\nHost: " +
                                    server.host().toLatin1() + "\r\n" + FixedHeaders);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HttpClientRequest,
    ::testing::Values(
        RequestCase{"PathAndQuery", "map/image.png?x=1&y=2", "/map/image.png?x=1&y=2"},
        RequestCase{"EmptyPath", "", "/"}, RequestCase{"PercentTextStaysAsItIs", "a%41b", "/a%41b"},
        RequestCase{"BlanksAndControls", "a b\tc\x7f", "/a%20b%09c%7F"},
        RequestCase{"HangulAsCp949Bytes", QStringLiteral("q=강남 역"), "/q=%B0%AD%B3%B2%20%BF%AA"},
        RequestCase{"NoForgedHeader", "x\r\nX-Forged: 1", "/x%0D%0AX-Forged:%201"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientRequest, TextBeforeTheSchemeIsSkipped) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    EXPECT_EQ(HttpClient::DownloadToFile("see " + server.url("x"), home.filePath("a")),
              HttpClient::Ok);
    EXPECT_TRUE(server.request().startsWith("GET /x HTTP/1.1\r\n"));
}

// The request must fit 999 bytes: 827 for the host and path together.
TEST(HttpClientRequest, LongestRequestIsSentOneMoreIsRefused) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    const QString path(827 - server.host().size(), 'p');
    EXPECT_EQ(HttpClient::DownloadToFile(server.url(path), home.filePath("a")), HttpClient::Ok);
    EXPECT_EQ(server.request().size(), 999);
    EXPECT_EQ(HttpClient::DownloadToFile(server.url(path + 'p'), home.filePath("b")),
              HttpClient::DownloadFailure);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_FALSE(QFile::exists(home.filePath("b")));
}

TEST(HttpClientRequest, Ipv6LoopbackWithPort) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)},
                          ScriptedServer::Address::IPv6);
    if (!server.isListening())
        GTEST_SKIP() << "no IPv6 loopback here";
    TestHome home;
    EXPECT_EQ(HttpClient::DownloadToFile(server.url("six"), home.filePath("a")), HttpClient::Ok);
    EXPECT_EQ(home.read("a"), "hello");
    EXPECT_TRUE(server.request().contains("\r\nHost: [::1]:"));
}

TEST(HttpClientRequest, LocalhostByName) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    const QString url = QStringLiteral("http://localhost:%1/n").arg(server.port());
    EXPECT_EQ(HttpClient::DownloadToFile(url, home.filePath("a")), HttpClient::Ok);
    EXPECT_TRUE(server.request().contains(
        QStringLiteral("\r\nHost: localhost:%1\r\n").arg(server.port()).toLatin1()));
}

// Run once with the program's own wait, to show it is 10 seconds.
TEST(HttpClientWait, StallOfTenSecondsEndsTheCall) {
    ScriptedServer server(
        {ScriptedServer::readRequest(),
         ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
         ScriptedServer::wait(15000), ScriptedServer::send("world")});
    TestHome home;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(HttpClient::DownloadToFile(server.url("slow"), home.filePath("a")),
              HttpClient::ConnectionTimeout);
    EXPECT_GE(timer.elapsed(), 9500);
    EXPECT_LT(timer.elapsed(), 14000);
    EXPECT_EQ(home.read("a"), "hello");
}
} // namespace
