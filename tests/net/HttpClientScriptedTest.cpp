// Downloads from a scripted peer: the request text byte for byte, and responses no good server
// sends.
#include "net/CancelToken.h"
#include "net/HttpClient.h"
#include "support/HttpClientTestSeam.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <zlib.h>

namespace {
// The largest answers the program takes.
constexpr HttpClient::AnswerKind Kind = HttpClient::AnswerKind::MapImage;

using Step = ScriptedServer::Step;

// Waits of the program's client are 10 s; these tests give it this much instead.
constexpr int ShortWait = 300;
// Ten times ShortWait, so a step that waits this long always outlasts the client's wait in the
// cases run with ShortWait.
constexpr int LongerThanWait = 3000;

// Every request carries exactly these lines, in this order, after its Host line. At 148 bytes they
// are most of the 172 fixed bytes of a request.
const QByteArray FixedHeaders =
    "Accept: */*\r\n"
    "UA-CPU: ARM\r\n"
    "Accept-Encoding: gzip,deflate\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows CE; PPC)\r\n"
    "Connection: Keep-Alive\r\n"
    "\r\n";
// A complete 5-byte answer with a length, used where only the request matters.
const QByteArray OkHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
// Already ends with the blank line, so a case that adds header fields first chops off its last CR
// LF.
const QByteArray ChunkedHeader = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// The total is exactly length bytes. The fixed start is 27 bytes and the end 4, so a length of
// 3999 gives 3968 filler bytes.
QByteArray headerOfLength(int length) {
    const QByteArray start = "HTTP/1.1 200 OK\r\nX-Filler: ";
    const QByteArray end = "\r\n\r\n";
    return start + QByteArray(length - start.size() - end.size(), 'a') + end;
}

// zlib windowBits values: 15 + 16 asks for a gzip wrapper, 15 for the zlib wrapper and −15 for raw
// deflate, the three forms a gzip or deflate answer may take.
constexpr int GzipWindow = 15 + 16;
constexpr int ZlibWindow = 15;
constexpr int RawDeflateWindow = -15;

// The bytes compressed with zlib in one of its three wrappings.
QByteArray compressed(const QByteArray& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound reserves room for the whole output, so a single Z_FINISH call completes the
    // stream, and the buffer is then cut to total_out.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The Content-Length counts the coded bytes as they travel, not the decoded ones.
QByteArray codedAnswer(const char* coding, const QByteArray& body) {
    return QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: ") + coding +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray chunk(const QByteArray& bytes) {
    // The size is written in lowercase hex, so 10000 bytes become "2710".
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

// A peer that reads the request, then plays the response.
std::vector<Step> answering(const std::vector<Step>& response) {
    // Every script starts by reading the request, so a response plays only once the client has
    // sent its request.
    std::vector<Step> script{ScriptedServer::readRequest()};
    script.insert(script.end(), response.begin(), response.end());
    return script;
}

// The files of the folder, hidden ones too.
QStringList filesIn(const QString& folder) {
    // Hidden files count too, so a leftover temporary or partial file under any name fails the
    // check.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

struct ResponseCase {
    const char* name;
    std::vector<Step> response; // played after the request has been read
    // The return code DownloadToFile must give.
    uint32_t result;
    std::optional<QByteArray> file; // none: no file may be created
};

// Lets gtest print the row by name instead of by its bytes.
void PrintTo(const ResponseCase& row, std::ostream* out) {
    *out << row.name;
}

// Each row is one peer behaviour. A peer that stops early, stalls, resets or sends a header or
// size line that is too long gives ConnectionTimeout. A bad status, bad gzip or malformed chunk
// size gives DownloadFailure. Content-Length 0 and a missing length both read until close, and
// bytes past a length are dropped. Header names match in any letter case, but only at the start of
// a line. A chunked body also needs the final blank line after the 0 chunk.
std::vector<ResponseCase> responseCases() {
    // 10000 bytes, 2710 in hex, more than the 4000-byte block.
    const QByteArray bigChunk(10000, 'z');
    const QByteArray text = QByteArray("<geocode><item>강남구</item></geocode>\n").repeated(300);
    // Compressed once and reused by the gzip rows, including the cut-short and split-into-chunks
    // ones.
    const QByteArray gzip = compressed(text, GzipWindow);
    return {
        {"GzipIsStoredDecoded",
         {ScriptedServer::send(codedAnswer("gzip", gzip)), ScriptedServer::wait(LongerThanWait)},
         HttpClient::Ok,
         text},
        {"GzipChunkedInPieces",
         {ScriptedServer::send(ChunkedHeader.chopped(2) + "Content-Encoding: gzip\r\n\r\n" +
                               chunk(gzip.left(7)) + chunk(gzip.mid(7)) + "0\r\n\r\n")},
         HttpClient::Ok,
         text},
        {"DeflateZlibWrapped",
         {ScriptedServer::send(codedAnswer("deflate", compressed(text, ZlibWindow)))},
         HttpClient::Ok,
         text},
        {"DeflateRaw",
         {ScriptedServer::send(codedAnswer("deflate", compressed(text, RawDeflateWindow)))},
         HttpClient::Ok,
         text},
        {"CodingNameInCapitals",
         {ScriptedServer::send(codedAnswer("GZIP", gzip))},
         HttpClient::Ok,
         text},
        {"GzipCutShortFails",
         {ScriptedServer::send(QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n") +
                               gzip.left(gzip.size() / 2))},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"GzipThatIsNoneFails",
         {ScriptedServer::send(codedAnswer("gzip", "plain text, not gzip"))},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"UnknownCodingIsStoredAsItIs",
         {ScriptedServer::send(codedAnswer("br", "\x0b\x02\x80"))},
         HttpClient::Ok,
         "\x0b\x02\x80"},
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
         std::nullopt},
        {"BytesPastTheLengthAreNotStored",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA")},
         HttpClient::Ok,
         "hello"},
        {"LengthCutShortByClose",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello")},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"StallMidBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
          ScriptedServer::wait(LongerThanWait), ScriptedServer::send("world")},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"ResetMidBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
          ScriptedServer::wait(50), ScriptedServer::reset()},
         HttpClient::ConnectionTimeout,
         std::nullopt},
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
         std::nullopt},
        {"ChunkedCutShortByClose",
         {ScriptedServer::send(ChunkedHeader + "5\r\nhello\r\n")},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"ChunkSizeLinePastTheBuffer",
         {ScriptedServer::send(ChunkedHeader + QByteArray(4000, '0'))},
         HttpClient::ConnectionTimeout,
         std::nullopt},
        {"NotFoundIsNoAnswer",
         {ScriptedServer::send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!")},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"ServerErrorFails",
         {ScriptedServer::send("HTTP/1.1 500 Oops\r\n\r\nbroken")},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"NoStatusLineFails",
         {ScriptedServer::send("garbage\r\n\r\nbody")},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"LowerCaseLengthOnAKeptOpenConnection",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello world"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::Ok,
         "hello"},
        {"LengthWithoutBlankAndInCapitals",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nCONTENT-LENGTH:3 \r\n\r\nabcdef"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::Ok,
         "abc"},
        {"LengthInsideAnotherNameIsNotTheLength",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nX-Original-Content-Length: 3\r\n"
                               "X-Note: Content-Length: 2\r\n\r\nhello world")},
         HttpClient::Ok,
         "hello world"},
        {"OtherLetterCaseOfChunked",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n"
                               "5\r\nhello\r\n0\r\n\r\n")},
         HttpClient::Ok,
         "hello"},
        {"ChunkedInsideAnotherFieldIsNotChunked",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nX-Was: Transfer-Encoding: chunked\r\n\r\n"
                               "5\r\nhello")},
         HttpClient::Ok,
         "5\r\nhello"},
        {"NegativeChunkSizeFails",
         {ScriptedServer::send(ChunkedHeader + "5\r\nhello\r\n-5\r\nworld\r\n0\r\n\r\n"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"ChunkSizeOfOtherLettersFails",
         {ScriptedServer::send(ChunkedHeader + "zz\r\nhello\r\n0\r\n\r\n"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::DownloadFailure,
         std::nullopt},
        {"BlankChunkSizeLineFails",
         {ScriptedServer::send(ChunkedHeader + " \r\nhello\r\n0\r\n\r\n"),
          ScriptedServer::wait(LongerThanWait)},
         HttpClient::DownloadFailure,
         std::nullopt},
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

// Runs one scripted peer per row with the seam's ShortWait. It then checks the result code, the
// stored bytes or the file's absence, and that no other file was created.
TEST_P(HttpClientResponse, StoresWhatTheBodyHolds) {
    const ResponseCase& row = GetParam();
    ScriptedServer server(answering(row.response));
    ASSERT_TRUE(server.isListening());
    TestHome home;
    const QString file = home.filePath("answer.bin");

    EXPECT_EQ(HttpClientTestSeam::DownloadToFile(server.url("x"), file, ShortWait), row.result);
    if (row.file)
        EXPECT_EQ(home.read("answer.bin"), *row.file);
    else
        EXPECT_FALSE(QFile::exists(file));
    // Nothing is left under another name either.
    EXPECT_EQ(filesIn(home.path()), row.file ? QStringList{"answer.bin"} : QStringList{});
}

// Rows are named by their name field, so each name must be unique.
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

// The whole request is compared: the request line, Host as the server reports it, then
// FixedHeaders, so any extra or reordered header fails.
TEST_P(HttpClientRequest, IsSentByteForByte) {
    const RequestCase& row = GetParam();
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    ASSERT_TRUE(server.isListening());
    TestHome home;

    EXPECT_EQ(HttpClient::DownloadToFile(server.url(row.path), home.filePath("a"), Kind),
              HttpClient::Ok);
    EXPECT_EQ(server.request(), "GET " + row.target + " HTTP/1.1\r\nHost: " +
                                    server.host().toLatin1() + "\r\n" + FixedHeaders);
}

// Shows the encoding rules. An existing %41 is left as it is, and blank, tab and DEL become %20,
// %09 and %7F in capital hex. Hangul goes out as percent-encoded CP949 bytes. CR LF become %0D%0A,
// so text in a path cannot start a header line.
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
    // Text before the scheme, here "see ", is dropped, and the request still goes to the right
    // path.
    EXPECT_EQ(HttpClient::DownloadToFile("see " + server.url("x"), home.filePath("a"), Kind),
              HttpClient::Ok);
    EXPECT_TRUE(server.request().startsWith("GET /x HTTP/1.1\r\n"));
}

// The request must fit 999 bytes: 827 for the host and path together.
TEST(HttpClientRequest, LongestRequestIsSentOneMoreIsRefused) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    // The fixed request text is "GET /" (5 bytes), " HTTP/1.1\r\n" (11), "Host: " (6), a CR LF (2)
    // and FixedHeaders (148), 172 in all. Since 172 + 827 = 999, the path gets 827 minus the
    // host's length.
    const QString path(827 - server.host().size(), 'p');
    EXPECT_EQ(HttpClient::DownloadToFile(server.url(path), home.filePath("a"), Kind),
              HttpClient::Ok);
    EXPECT_EQ(server.request().size(), 999);
    // One byte over is refused before any connection: the server still counts only the first
    // connection, and no file b appears.
    EXPECT_EQ(HttpClient::DownloadToFile(server.url(path + 'p'), home.filePath("b"), Kind),
              HttpClient::DownloadFailure);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_FALSE(QFile::exists(home.filePath("b")));
}

TEST(HttpClientRequest, Ipv6LoopbackWithPort) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)},
                          ScriptedServer::Address::IPv6);
    // Binding the IPv6 loopback can fail where it is not available, so the test is skipped then.
    if (!server.isListening())
        GTEST_SKIP() << "no IPv6 loopback here";
    TestHome home;
    EXPECT_EQ(HttpClient::DownloadToFile(server.url("six"), home.filePath("a"), Kind),
              HttpClient::Ok);
    EXPECT_EQ(home.read("a"), "hello");
    // An IPv6 host goes into the Host line in brackets, followed by the port.
    EXPECT_TRUE(server.request().contains("\r\nHost: [::1]:"));
}

TEST(HttpClientRequest, LocalhostByName) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    const QString url = QStringLiteral("http://localhost:%1/n").arg(server.port());
    EXPECT_EQ(HttpClient::DownloadToFile(url, home.filePath("a"), Kind), HttpClient::Ok);
    // A host name in the URL is kept as written in the Host line, with its port.
    EXPECT_TRUE(server.request().contains(
        QStringLiteral("\r\nHost: localhost:%1\r\n").arg(server.port()).toLatin1()));
}

// Run once with the program's own wait, to show it is 10 seconds.
TEST(HttpClientWait, StallOfTenSecondsEndsTheCall) {
    // The peer sends half of the 10-byte body and then stalls for 15 s, longer than the program's
    // 10 s wait.
    ScriptedServer server(
        {ScriptedServer::readRequest(),
         ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"),
         ScriptedServer::wait(15000), ScriptedServer::send("world")});
    TestHome home;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(HttpClient::DownloadToFile(server.url("slow"), home.filePath("a"), Kind),
              HttpClient::ConnectionTimeout);
    // Between 9.5 s and 14 s: the 10 s wait, with some slack, ended the call before the stall did.
    EXPECT_GE(timer.elapsed(), 9500);
    EXPECT_LT(timer.elapsed(), 14000);
    EXPECT_FALSE(QFile::exists(home.filePath("a")));
}
// A failure once the answer has begun leaves no file, so an old answer never passes for the new
// one; before any answer the old file is left alone.
TEST(HttpClientAnswerFile, FailureRemovesAPreviousAnswerOnlyOnceAnAnswerBegan) {
    // Each row starts with a previous file of the same name. CutShort announces 9 bytes but sends
    // 3, ErrorPage is a 404, and NoAnswer closes without sending a byte.
    const struct {
        const char* name;
        std::vector<Step> response;
        bool previousKept;
    } rows[] = {
        {"CutShort",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnew")},
         false},
        {"ErrorPage", {ScriptedServer::send("HTTP/1.1 404 Not Found\r\n\r\ngone")}, false},
        {"NoAnswer", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedServer server(answering(row.response));
        TestHome home;
        home.write("map.gif", "a good old map");
        EXPECT_NE(HttpClientTestSeam::DownloadToFile(server.url("x"), home.filePath("map.gif"),
                                                     ShortWait),
                  HttpClient::Ok);
        // Only the row where no answer began keeps the old file.
        EXPECT_EQ(filesIn(home.path()), row.previousKept ? QStringList{"map.gif"} : QStringList{});
    }
}

struct SizeCase {
    const char* name;
    HttpClient::AnswerKind kind;
    int64_t bytes;
    bool announced; // with a Content-Length
    uint32_t result;
};

void PrintTo(const SizeCase& row, std::ostream* out) {
    *out << row.name;
}

class HttpClientAnswerSize : public ::testing::TestWithParam<SizeCase> {};

// Each kind of answer up to its limit; one byte more fails, announced or not.
TEST_P(HttpClientAnswerSize, IsBoundedByItsKind) {
    const SizeCase& row = GetParam();
    // The body is exactly row.bytes long; without an announced length, the peer's close ends it.
    const QByteArray body(static_cast<qsizetype>(row.bytes), 'b');
    const QByteArray length =
        row.announced ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : "";
    ScriptedServer server({ScriptedServer::readRequest(),
                           ScriptedServer::send("HTTP/1.1 200 OK\r\n" + length + "\r\n" + body)});
    TestHome home;
    EXPECT_EQ(HttpClientTestSeam::DownloadToFile(server.url("x"), home.filePath("a"), ShortWait,
                                                 10000, row.kind),
              row.result);
    EXPECT_EQ(filesIn(home.path()),
              row.result == HttpClient::Ok ? QStringList{"a"} : QStringList{});
    // QFileInfo reports size 0 for a missing file, so the failing rows expect 0.
    EXPECT_EQ(QFileInfo(home.filePath("a")).size(), row.result == HttpClient::Ok ? row.bytes : 0);
}

using Kind_ = HttpClient::AnswerKind;
// Thumbnail is checked at its limit and one byte over, both with and without a length. XML is
// checked only without a length, and map images only one byte over with a length.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HttpClientAnswerSize,
    ::testing::Values(SizeCase{"ThumbnailAtItsLimit", Kind_::Thumbnail, HttpClient::ThumbnailBytes,
                               true, HttpClient::Ok},
                      SizeCase{"ThumbnailAnnouncedLarger", Kind_::Thumbnail,
                               HttpClient::ThumbnailBytes + 1, true, HttpClient::DownloadFailure},
                      SizeCase{"ThumbnailLargerUntilClose", Kind_::Thumbnail,
                               HttpClient::ThumbnailBytes + 1, false, HttpClient::DownloadFailure},
                      SizeCase{"XmlAtItsLimitUntilClose", Kind_::XmlAnswer,
                               HttpClient::XmlAnswerBytes, false, HttpClient::Ok},
                      SizeCase{"XmlLargerUntilClose", Kind_::XmlAnswer,
                               HttpClient::XmlAnswerBytes + 1, false, HttpClient::DownloadFailure},
                      SizeCase{"MapImageLargerAnnounced", Kind_::MapImage,
                               HttpClient::MapImageBytes + 1, true, HttpClient::DownloadFailure}),
    [](const auto& info) { return std::string(info.param.name); });

// A small gzip answer that decodes past the limit fails as soon as it does.
TEST(HttpClientAnswerSize, DecodedSizeIsBoundedToo) {
    // ThumbnailBytes + 1 zero bytes compress to well under 10000 bytes, as asserted next. The wire
    // size is therefore far inside any limit, and only the decoded size can trip it.
    const QByteArray bomb = compressed(
        QByteArray(static_cast<qsizetype>(HttpClient::ThumbnailBytes) + 1, '\0'), GzipWindow);
    ASSERT_LT(bomb.size(), 10000);
    ScriptedServer server(
        {ScriptedServer::readRequest(), ScriptedServer::send(codedAnswer("gzip", bomb))});
    TestHome home;
    EXPECT_EQ(HttpClientTestSeam::DownloadToFile(server.url("x"), home.filePath("a"), ShortWait,
                                                 10000, HttpClient::AnswerKind::Thumbnail),
              HttpClient::DownloadFailure);
    EXPECT_EQ(filesIn(home.path()), QStringList{});
}

// Peers that never end, each step of which brings data, so no single wait runs out: the
// download's own limit ends them.
TEST(HttpClientEndlessPeer, RunsIntoTheDownloadLimit) {
    // These peers send every 50 or 200 ms, far inside the 1000 ms wait passed below. Only the 1500
    // ms download limit can end them.
    const struct {
        const char* name;
        std::vector<Step> response;
    } rows[] = {
        {"DribbledBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n"), ScriptedServer::sendForever("x", 50)}},
        {"EndlessChunks",
         {ScriptedServer::send(ChunkedHeader), ScriptedServer::sendForever("1\r\nx\r\n", 50)}},
        {"DribbledHeader", {ScriptedServer::sendForever("X", 200)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedServer server(answering(row.response));
        TestHome home;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(
            HttpClientTestSeam::DownloadToFile(server.url("x"), home.filePath("a"), 1000, 1500),
            HttpClient::ConnectionTimeout);
        // At least 1400 ms shows the call ran up to the download limit instead of ending early.
        EXPECT_GE(timer.elapsed(), 1400);
        EXPECT_EQ(filesIn(home.path()), QStringList{});
    }
}

// A cancel from another thread ends a download in flight at once, with the program's own waits,
// whether it waits for the header or for a body that never ends.
TEST(HttpClientCancel, EndsADownloadInFlightAtOnce) {
    // SilentPeer never answers, so the previous map.png stays. EndlessBody has begun an answer, so
    // the file is removed.
    const struct {
        const char* name;
        std::vector<Step> response;
        QStringList filesAfter;
    } rows[] = {
        {"SilentPeer", {ScriptedServer::wait(30000)}, {"map.png"}},
        {"EndlessBody",
         {ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n"), ScriptedServer::sendForever("x", 5)},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedServer server(answering(row.response));
        TestHome home;
        home.write("map.png", "the previous map");
        CancelToken token;
        uint32_t result = HttpClient::Ok;
        std::thread download([&] {
            // The Scope is entered inside the downloading thread, around the download the token is
            // meant to end.
            const CancelToken::Scope scope(token);
            result = HttpClient::DownloadToFile(server.url("x"), home.filePath("map.png"),
                                                HttpClient::AnswerKind::MapImage);
        });
        // Polls until the peer has accepted the connection, then waits 200 ms more, so the client
        // is inside its wait or reading when the cancel comes.
        while (server.connections() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QElapsedTimer timer;
        timer.start();
        token.cancel();
        download.join();
        EXPECT_LT(timer.elapsed(), 2000); // the program's own waits are 10 s per step
        EXPECT_EQ(result, HttpClient::Cancelled);
        EXPECT_EQ(filesIn(home.path()), row.filesAfter);
    }
}

TEST(HttpClientCancel, ACancelledTokenRefusesTheNextDownload) {
    ScriptedServer server({ScriptedServer::readRequest(), ScriptedServer::send(OkHello)});
    TestHome home;
    CancelToken token;
    // The token is cancelled before the Scope is entered, and the download still returns Cancelled
    // at once without creating a file.
    token.cancel();
    const CancelToken::Scope scope(token);
    EXPECT_EQ(HttpClient::DownloadToFile(server.url("x"), home.filePath("a"), Kind),
              HttpClient::Cancelled);
    EXPECT_FALSE(QFile::exists(home.filePath("a")));
}
} // namespace
