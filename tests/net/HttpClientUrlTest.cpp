// URLs and hosts that fail before any answer: nothing may be written.
#include "net/DataConnection.h"
#include "net/HttpClient.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The largest answers the program takes.
constexpr HttpClient::AnswerKind Kind = HttpClient::AnswerKind::MapImage;

// One row of the parameter table: the name shown for the test, the URL before placeholders are
// filled in, and the code DownloadToFile must return.
struct UrlCase {
    const char* name;
    QString url; // "HOST" stands for the scripted server's host and port
    uint32_t result;
};

// gtest calls this overload to print a parameter, so a failing row is reported by its name instead
// of as raw bytes.
void PrintTo(const UrlCase& row, std::ostream* out) {
    *out << row.name;
}

class HttpClientUrl : public ::testing::TestWithParam<UrlCase> {};

// The server is there to show that no connection is made.
TEST_P(HttpClientUrl, IsRefusedWithoutConnecting) {
    const UrlCase& row = GetParam();
    // The server reads one request and answers 200. Any attempt the client made would be counted
    // by connections(), so the row passes only if the URL is turned down before connecting.
    ScriptedServer server(
        {ScriptedServer::readRequest(), ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n")});
    ASSERT_TRUE(server.isListening());
    TestHome home;
    const QString file = home.filePath("out");
    QString url = row.url;
    url.replace("HOST", server.host()).replace("PORT", QString::number(server.port()));

    // Three things are checked: the returned code, that no connection reached the server, and that
    // no output file was created, not even an empty one.
    EXPECT_EQ(HttpClient::DownloadToFile(url, file, Kind), row.result);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(QFile::exists(file));
}

// The lambda turns each row's name into the test name's suffix. Every row expects DownloadFailure
// except the last, which expects HostNotResolved.
INSTANTIATE_TEST_SUITE_P(
    Urls, HttpClientUrl,
    ::testing::Values(
        UrlCase{"Empty", "", HttpClient::DownloadFailure},
        UrlCase{"OtherScheme", "ftp://HOST/x", HttpClient::DownloadFailure},
        UrlCase{"UpperCaseScheme", "HTTP://HOST/x", HttpClient::DownloadFailure},
        UrlCase{"NoSlashAfterHost", "http://HOST", HttpClient::DownloadFailure},
        UrlCase{"CredentialsInHost", "http://user@HOST/x", HttpClient::DownloadFailure},
        UrlCase{"BlankInHost", "http://bad host:PORT/x", HttpClient::DownloadFailure},
        UrlCase{"ControlInHost", "http://127.0.0.1\r\nX: y:PORT/x", HttpClient::DownloadFailure},
        UrlCase{"EmptyPort", "http://127.0.0.1:/x", HttpClient::DownloadFailure},
        UrlCase{"PortZero", "http://127.0.0.1:0/x", HttpClient::DownloadFailure},
        UrlCase{"PortTooLarge", "http://127.0.0.1:65536/x", HttpClient::DownloadFailure},
        UrlCase{"PortNotNumber", "http://127.0.0.1:8o/x", HttpClient::DownloadFailure},
        UrlCase{"UnclosedBracket", "http://[::1/x", HttpClient::DownloadFailure},
        UrlCase{"TextAfterBracket", "http://[::1]x/x", HttpClient::DownloadFailure},
        UrlCase{"NotInCodePage", QStringLiteral("http://HOST/\u0100"), HttpClient::DownloadFailure},
        // A label of more than 63 letters is rejected by the resolver without asking a server.
        UrlCase{"UnresolvableHost", "http://" + QString(70, 'a') + ".invalid:PORT/x",
                HttpClient::HostNotResolved}),
    [](const auto& info) { return std::string(info.param.name); });

// The address is zero-initialised, so bind gets port 0 and the kernel picks a free port.
// getsockname reads back the port chosen. Because listen is never called, a connect to that port
// is refused. Keeping the socket open until the end stops anything else from taking the port.
TEST(HttpClientConnect, RefusedConnection) {
    // A bound port that does not listen refuses, and stays ours for the test.
    const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);
    TestHome home;

    // ntohs turns the port from network byte order into the number written into the URL.
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(ntohs(address.sin_port));
    EXPECT_EQ(HttpClient::DownloadToFile(url, home.filePath("out"), Kind),
              HttpClient::DownloadFailure);
    EXPECT_FALSE(QFile::exists(home.filePath("out")));
    ::close(bound);
}

// The server sends a complete one-byte body. The failure therefore comes from the output path,
// whose parent folders do not exist.
TEST(HttpClientConnect, UnwritableFileFailsTheDownload) {
    ScriptedServer server({ScriptedServer::readRequest(),
                           ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx")});
    TestHome home;
    EXPECT_EQ(
        HttpClient::DownloadToFile(server.url("x"), home.filePath("no/such/folder/out"), Kind),
        HttpClient::DownloadFailure);
}

// Two calls to Ensure in a row must both return 0, and together they must finish in under a
// second.
TEST(DataConnection, EnsureReturnsAtOnce) {
    QElapsedTimer timer;
    timer.start();
    DataConnection connection;
    EXPECT_EQ(connection.Ensure(), 0u);
    EXPECT_EQ(connection.Ensure(), 0u);
    EXPECT_LT(timer.elapsed(), 1000);
}
} // namespace
