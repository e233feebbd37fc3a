/*
 * Runs the command-line map command as a child process. A ScriptedServer stands in as the default
 * host named in Services.ini. On success the command prints the message code, file path, offset,
 * image size and first flag on one line. Failed downloads and out-of-range levels exit with 1 and
 * a code. Bad arguments exit with 2 and usage text on stderr.
 */
#include "support/ProcessRun.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
ScriptedServer::Step answer(const QByteArray& status, const QByteArray& body) {
    // Content-Length tells the client where the body ends.
    return ScriptedServer::send("HTTP/1.1 " + status + "\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\n\r\n" + body);
}
} // namespace

TEST(CliMap, FetchesOneImageAndPrintsTheMessage) {
    TestHome home;
    ScriptedServer portal({ScriptedServer::readRequest(), answer("200 OK", "image")});
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=" + portal.host().toLatin1());
    // A map.jpg from an earlier run must be replaced by the downloaded body.
    home.write(QStringLiteral("map.jpg"), "left by the previous run");
    const ProcessResult result =
        runCli(home.path(), {"map", "--provider", "2", "--lat", "37.5", "--lon", "127", "--level",
                             "13", "--size", "240x268"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    // 240 x 268 times 3 gives the 720 x 804 image. The offset is (720 - 240) / 2 = 240 and (804 -
    // 268) / 2 = 268, which centres the canvas in the image.
    EXPECT_EQ(result.out, "0x4C8 path=" + home.filePath("map.jpg").toUtf8() +
                              " offset=240,268 size=720x804 first=1\n");
    EXPECT_EQ(home.read(QStringLiteral("map.jpg")), "image");
    EXPECT_TRUE(portal.request().startsWith("GET /CustIMG/getCustImg2.php?z=3&t=YAHOO_MAP"
                                            "&lat=37.500000&lon=127.000000&ftype=oct&width=720"
                                            "&height=804 HTTP/1.1\r\n"));
}

TEST(CliMap, SatelliteImageOfThePreviousRunIsReused) {
    TestHome home;
    ScriptedServer portal({ScriptedServer::readRequest(), answer("200 OK", "image")});
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=" + portal.host().toLatin1());
    // The previous run left map.gif, the satellite provider's file.
    home.write(QStringLiteral("map.gif"), "left by the previous run");
    const ProcessResult result =
        runCli(home.path(), {"map", "--provider", "3", "--lat", "37.5", "--lon", "127", "--level",
                             "13", "--size", "800x480", "--factor", "1"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    // A 640 x 640 image on an 800 x 480 canvas: y is (640 - 480) / 2 = 80, and x is 0 where the
    // canvas is wider than the image.
    EXPECT_EQ(result.out, "0x4C8 path=" + home.filePath("map.gif").toUtf8() +
                              " offset=0,80 size=640x640 first=1\n");
    // No connection at all: the file left behind is used as it is.
    EXPECT_EQ(portal.connections(), 0);
}

TEST(CliMap, FailuresAndRangeMessages) {
    TestHome home;
    ScriptedServer portal({ScriptedServer::readRequest(), answer("404 Not Found", "")});
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=" + portal.host().toLatin1());
    ProcessResult result = runCli(home.path(), {"map", "--provider", "2", "--lat", "37.5", "--lon",
                                                "127", "--level", "13", "--size", "240x268"});
    EXPECT_EQ(result.exitCode, 1);
    // The 404 answer ends the run with exit code 1 and code 0x4C9.
    EXPECT_EQ(result.out, "0x4C9\n");
    // Level 4 is scale 512: beyond Naver's range, after one conversion request.
    result = runCli(home.path(), {"map", "--provider", "1", "--lat", "37.5", "--lon", "127",
                                  "--level", "4", "--size", "240x268"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "0x4CB\n");
    // One connection for the failed image, one for the conversion of the level-4 run.
    EXPECT_EQ(portal.connections(), 2);
    for (const QStringList& arguments :
         {QStringList{"map", "--provider", "6", "--lat", "1", "--lon", "1", "--level", "1",
                      "--size", "1x1"},
          QStringList{"map", "--provider", "1", "--lat", "1", "--lon", "1", "--level", "16",
                      "--size", "1x1"},
          QStringList{"map", "--provider", "1", "--lat", "1", "--lon", "1", "--level", "1",
                      "--size", "100"},
          QStringList{"map", "--provider", "1"}}) {
        result = runCli(home.path(), arguments);
        // Provider 6, level 16, a size without an x, and missing options each count as bad usage.
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("usage"));
    }
}
