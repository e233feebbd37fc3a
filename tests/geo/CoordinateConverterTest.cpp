/*
 * Covers CoordinateConverter against a ScriptedServer that replays answers read from fixture
 * files. The tests cover the request URL for each target, how each answer shape sets or keeps the
 * two outputs, a failed download and concurrent conversions. answering scripts one request, an
 * optional delay and a 200 reply. requestFiles lists any geoconv file the converter left in the
 * test home, and every test expects that list to be empty.
 */
#include "geo/CoordinateConverter.h"

#include "platform/ServiceHosts.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORVINA_FIXTURE_DIR "/geo/") + QLatin1String(name));
    // A missing fixture file yields empty bytes instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<ScriptedServer::Step> answering(const QByteArray& body, int delayMs = 0) {
    return {ScriptedServer::readRequest(), ScriptedServer::wait(delayMs),
            ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: " +
                                 QByteArray::number(body.size()) + "\r\n\r\n" + body)};
}

QStringList requestFiles(const TestHome& home) {
    return QDir(home.path()).entryList({QStringLiteral("geoconv*")}, QDir::Files);
}

const QString Host = QStringLiteral("conv.test:8080");
} // namespace

// The source plane follows from the target: KTM and TM requests are sent from WGS, and a WGS
// target is requested from KTM. Both coordinates are formatted with eleven decimals. Targets
// outside the three known ones, such as 3 and -1, give an empty URL.
TEST(CoordinateConverter, RequestUrlPerTarget) {
    ServiceHosts::useDefault(Host);
    const QString base =
        QStringLiteral("http://conv.test:8080/service/coordconverter.php?appid="
                       "A7Qz_K3pLw9Rt2XbVn5Mc8Hd4Fs6Gj1Ye0Uo_WiEa3Ts7Lk2Nq9Zr5Bx8Cv4Dm6P");
    EXPECT_EQ(CoordinateConverter::requestUrl(CoordinateConverter::KTM, 126.976932, 37.564825),
              base + "&x=126.97693200000&y=37.56482500000&before=WGS&after=KTM&output=xml");
    EXPECT_EQ(CoordinateConverter::requestUrl(CoordinateConverter::TM, 127.0, -37.5),
              base + "&x=127.00000000000&y=-37.50000000000&before=WGS&after=TM&output=xml");
    EXPECT_EQ(CoordinateConverter::requestUrl(CoordinateConverter::WGS, 309000, 552000),
              base + "&x=309000.00000000000&y=552000.00000000000&before=KTM&after=WGS"
                     "&output=xml");
    EXPECT_TRUE(CoordinateConverter::requestUrl(3, 1, 2).isEmpty());
    EXPECT_TRUE(CoordinateConverter::requestUrl(-1, 1, 2).isEmpty());
}

TEST(CoordinateConverter, AnswerTable) {
    struct Case {
        const char* fixture;
        double x, y; // the outputs, from a caller's 7, 8
    };
    // The outputs start at 7 and 8. A full answer sets both. A body that is not XML, or an answer
    // with no after element, keeps both. A missing root or body sets both to 0. A lone x sets only
    // x, and a non-numeric or empty value becomes 0 while the other value is still read.
    const std::vector<Case> cases = {
        {"answer.xml", 197000.5, 451000.25},
        {"not-xml.xml", 7, 8},
        {"no-root.xml", 0, 0},
        {"no-body.xml", 0, 0},
        {"no-after.xml", 7, 8},
        {"only-x.xml", 197000.5, 8},
        {"not-number.xml", 0, -450},
        {"empty-x.xml", 0, 12.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TestHome home;
        ScriptedServer server(answering(fixture(c.fixture)));
        ServiceHosts::useDefault(server.host());
        double x = 7;
        double y = 8;
        CoordinateConverter(CoordinateConverter::WGS, CoordinateConverter::KTM)
            .convert(126.976932, 37.564825, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // Exactly one connection per conversion, whatever the answer holds.
        EXPECT_EQ(server.connections(), 1);
        EXPECT_TRUE(server.request().startsWith(
            "GET /service/coordconverter.php?appid=A7Qz_K3pLw9Rt2XbVn5Mc8Hd4Fs6Gj1Ye0Uo_WiEa3Ts7Lk2"
            "Nq9Zr5Bx8Cv4Dm6P&x=126.97693200000&y=37.56482500000&before=WGS&after=KTM&output=xml "
            "HTTP/1.1\r\n"));
        EXPECT_TRUE(requestFiles(home).isEmpty()) << requestFiles(home).join(' ').toStdString();
    }
}

TEST(CoordinateConverter, FailedDownloadLeavesOutputsAndNoFile) {
    TestHome home;
    {
        // The server is destroyed at the end of this block while the default host still names it,
        // so the download fails.
        ScriptedServer gone({ScriptedServer::reset()});
        ServiceHosts::useDefault(gone.host());
    }
    double x = 7;
    double y = 8;
    CoordinateConverter(CoordinateConverter::KTM, CoordinateConverter::WGS).convert(1, 2, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // An unknown target makes no request at all.
    CoordinateConverter(CoordinateConverter::WGS, 9).convert(1, 2, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_TRUE(requestFiles(home).isEmpty());
}

TEST(CoordinateConverter, ConcurrentConversionsOfOnePointAllAnswerAndLeaveNoFile) {
    TestHome home;
    // Each answer waits a little so that the conversions overlap on disk.
    ScriptedServer server(answering(fixture("answer.xml"), 20));
    ServiceHosts::useDefault(server.host());
    constexpr int Workers = 6;
    std::atomic<int> converted{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < Workers; ++i) {
        workers.emplace_back([&] {
            double x = 0;
            double y = 0;
            CoordinateConverter(CoordinateConverter::KTM, CoordinateConverter::WGS)
                .convert(309000, 552000, &x, &y);
            if (x == 197000.5 && y == 451000.25)
                ++converted;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // Every thread must get the fixture's pair over its own connection, with no request file left
    // over. Overlapping conversions of the same point therefore must not overwrite or delete each
    // other's files.
    EXPECT_EQ(converted.load(), Workers);
    EXPECT_EQ(server.connections(), Workers);
    EXPECT_TRUE(requestFiles(home).isEmpty());
}
