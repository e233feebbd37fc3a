// Running the portal: its first line, options, body framing, concurrency, its request log, and
// how the program finds it (Services.ini or a child process).
#include "PortalTestSupport.h"
#include "platform/DataDirectory.h"
#include "platform/PortalLauncher.h"
#include "platform/PortalProcess.h"
#include "platform/ServiceHosts.h"
#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
// The image request for a 240 x 268 view with factor 3, hence width 720 and height 804.
const std::string yahooMap = "/CustIMG/getCustImg2.php?z=3&t=YAHOO_MAP&lat=37.564825"
                             "&lon=126.976932&ftype=oct&width=720&height=804";
const std::string converter = "/service/coordconverter.php?appid=a&x=126.97693200000"
                              "&y=37.56482500000&before=WGS&after=KTM&output=xml";

// True when Qt can decode the body as a JPEG image.
bool isJpeg(const std::string& body) {
    return !QImage::fromData(reinterpret_cast<const uchar*>(body.data()), int(body.size()), "JPEG")
                .isNull();
}
} // namespace

TEST(PortalProcess, FirstLineGivesTheAddress) {
    EXPECT_EQ(PortalProcess::addressFromLine("listening on 127.0.0.1:8080\n"),
              QStringLiteral("127.0.0.1:8080"));
    // Each of these lines must give an empty address: no port, port 0, a port above 65535, a
    // non-loopback host, and an empty line.
    for (const char* line : {"listening on 127.0.0.1:", "listening on 127.0.0.1:0",
                             "listening on 127.0.0.1:70000", "listening on 0.0.0.0:80", ""})
        EXPECT_TRUE(PortalProcess::addressFromLine(line).isEmpty()) << line;
}

TEST(PortalProcess, StartFailsClearlyForAMissingProgram) {
    PortalProcess process;
    // Starting a program that does not exist must return false, set an error text and leave host
    // and port empty.
    EXPECT_FALSE(process.start(QStringLiteral("/nonexistent/orvina-portal")));
    EXPECT_FALSE(process.errorText().isEmpty());
    EXPECT_TRUE(process.hostAndPort().isEmpty());
}

TEST(PortalOptions, BadOptionsAreRefusedWithAMessage) {
    // A non-numeric port, a port above 65535, an unknown body mode, an option lacking its value
    // and an unknown option must each exit with code 2 and a message starting orvina-portal:.
    for (const QStringList& arguments :
         {QStringList{"--port", "x"}, QStringList{"--port", "70000"}, QStringList{"--body", "gzip"},
          QStringList{"--latency"}, QStringList{"--colour"}}) {
        const ProcessResult result = runProcess(QStringLiteral(ORVINA_PORTAL_PATH), arguments);
        EXPECT_EQ(result.exitCode, 2) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(result.err.contains("orvina-portal:"));
    }
}

TEST(PortalBodies, LengthChunkedAndMixedFramingCarryTheSameBody) {
    PortalServer length;
    PortalServer chunked({QStringLiteral("--body"), QStringLiteral("chunked")});
    PortalServer mixed({QStringLiteral("--body"), QStringLiteral("mixed")});
    ASSERT_TRUE(length.isRunning() && chunked.isRunning() && mixed.isRunning());
    // The default server frames with Content-Length, and its converter body is the reference that
    // the chunked and mixed servers must reproduce once unframed.
    const RawHttpResponse plain = rawGet(length.port(), converter);
    EXPECT_FALSE(plain.chunked);
    EXPECT_NE(plain.header.find("Content-Length: "), std::string::npos);
    // A JPEG sent in chunks must still decode, which checks the dechunking of a whole binary body.
    const RawHttpResponse inChunks = rawGet(chunked.port(), yahooMap);
    EXPECT_TRUE(inChunks.chunked);
    EXPECT_TRUE(isJpeg(inChunks.body));
    EXPECT_EQ(rawGet(chunked.port(), converter).body, plain.body);
    const RawHttpResponse mixedFirst = rawGet(mixed.port(), converter);
    const RawHttpResponse mixedSecond = rawGet(mixed.port(), converter);
    // Two requests in a row to the mixed server must be framed differently, and both bodies must
    // still equal the reference.
    EXPECT_NE(mixedFirst.chunked, mixedSecond.chunked);
    EXPECT_EQ(mixedFirst.body, plain.body);
    EXPECT_EQ(mixedSecond.body, plain.body);
}

TEST(PortalRequests, SevenAtOnceAreAllAnsweredAndLogged) {
    // Run with --latency 100, so each answer is held back while the other threads send theirs.
    PortalServer portal({QStringLiteral("--latency"), QStringLiteral("100")});
    ASSERT_TRUE(portal.isRunning());
    // The vector is sized before any thread starts, and each thread writes only its own element.
    std::vector<RawHttpResponse> responses(7);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < responses.size(); ++i) {
        // Odd indices ask the converter and even ones the map. Indices 1, 3 and 5 make three
        // converter requests and 0, 2, 4 and 6 make four map requests, the counts then checked in
        // the log.
        workers.emplace_back(
            [&, i] { responses[i] = rawGet(portal.port(), i % 2 ? converter : yahooMap); });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (size_t i = 0; i < responses.size(); ++i) {
        EXPECT_EQ(responses[i].status, 200);
        EXPECT_TRUE(i % 2 ? responses[i].body.find("<after>") != std::string::npos
                          : isJpeg(responses[i].body));
    }
    portal.logWith("GET /service/coordconverter.php?", 3);
    const QByteArray log = portal.logWith("GET /CustIMG/getCustImg2.php?", 4);
    EXPECT_EQ(log.count("GET /CustIMG/getCustImg2.php?"), 4) << log.constData();
    EXPECT_EQ(log.count("GET /service/coordconverter.php?"), 3);
}

TEST(PortalRequests, OneRequestPerConnectionAndUnknownPathsAre404) {
    // The shared portal must announce in its header that it closes the connection after one
    // answer.
    const RawHttpResponse response = portalGet(converter);
    EXPECT_TRUE(response.hasHeader("Connection: close"));
    EXPECT_EQ(portalGet("/no/such/service").status, 404);
}

TEST(PortalLauncher, ServicesIniWinsAndNoPortalIsStarted) {
    TestHome home;
    ASSERT_TRUE(DataDirectory::use(home.path()));
    // The file gives a default host and a separate search host. naver has no line of its own, so
    // it must get the default.
    home.write(QStringLiteral("Services.ini"),
               "[hosts]\ndefault=maps.example:8080\nsearch=search.example\n");
    ASSERT_TRUE(PortalLauncher::ensureServices());
    EXPECT_EQ(ServiceHosts::host(QStringLiteral("naver")), QStringLiteral("maps.example:8080"));
    EXPECT_EQ(ServiceHosts::host(QStringLiteral("search")), QStringLiteral("search.example"));
}

TEST(PortalLauncher, WithoutServicesIniAChildPortalServesEveryServiceUntilExit) {
    TestHome home;
    ASSERT_TRUE(DataDirectory::use(home.path()));
    // Declared outside the block so the port can be probed after the application object is gone.
    int port = 0;
    {
        // QCoreApplication keeps references to argc and argv, so both live in the same block and
        // outlive it.
        int argc = 1;
        char name[] = "test_portal";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        ASSERT_FALSE(PortalLauncher::findPortalProgram().isEmpty());
        ASSERT_TRUE(PortalLauncher::ensureServices()) << qPrintable(PortalLauncher::errorText());
        // With no Services.ini, every service must point at the single loopback address of the
        // child portal.
        const QString host = ServiceHosts::host(QStringLiteral("coordconverter"));
        ASSERT_TRUE(host.startsWith(QStringLiteral("127.0.0.1:"))) << qPrintable(host);
        for (const char* service :
             {"naver", "yahoo", "google", "paran", "daum", "geocode", "rgc", "search"})
            EXPECT_EQ(ServiceHosts::host(QString::fromLatin1(service)), host);
        port = host.section(QLatin1Char(':'), 1).toInt();
        EXPECT_EQ(rawGet(port, converter).status, 200);
        // A second call keeps the running portal.
        ASSERT_TRUE(PortalLauncher::ensureServices());
        EXPECT_EQ(ServiceHosts::host(QStringLiteral("rgc")), host);
    }
    // The application object was destroyed with the block, and the test then expects status 0, no
    // answer, from that port.
    EXPECT_EQ(rawGet(port, converter).status, 0);
}
