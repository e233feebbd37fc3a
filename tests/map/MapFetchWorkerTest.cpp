/*
 * Tests MapFetchWorker against two scripted servers: the coordinate converter and the map portal,
 * both named in Services.ini by SetUp. fetch runs the worker on the test thread with a
 * MessageRecorder as canvas and returns the single message. requestLine gives the first line of
 * the portal's last request. Cases cover the request line and zoom limits per provider, the
 * converter's plane, image size, offsets and file, one-time reuse of a cached satellite image, and
 * failures. The threaded StartMapFetch is covered for recentring and cancellation. MapViewState,
 * AppSettings, MapImageResult and UseCachedMapImage are shared for the whole process, so each test
 * sets what it depends on.
 */
#include "map/MapFetchWorker.h"

#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "canvas/MapViewState.h"
#include "map/MapCache.h"
#include "map/MapCentreTracker.h"
#include "map/MapFetchRequest.h"
#include "map/MapImageResult.h"
#include "map/MapProvider.h"
#include "platform/ServiceHosts.h"
#include "support/MessageRecorder.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body) {
    // Each answer names its length and closes the connection, so the client gets the whole body
    // and the server's connection count grows by one per request.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The converted centre is x 197000.5, y 451000.25. Providers that need a plane build their request
// from it: provider 1 at scale 1 spans 2000 each way, so left is 195000.5.
const QByteArray ConvertedCentre = "<root><ResultSet><body><after><x>197000.5</x>"
                                   "<y>451000.25</y></after></body></ResultSet></root>";
// Not an image: the worker stores the body as received, and ImageSizeOffsetsAndFile reads it back
// from the file.
const QByteArray ImageBytes = "not decoded by the fetch";

// The two peers of a fetch: the conversion service and the map portal, each on its own port.
class MapFetchWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.write(QStringLiteral("Services.ini"),
                   "[hosts]\ndefault=" + map.host().toLatin1() +
                       "\ncoordconverter=" + converter.host().toLatin1() + "\n");
        // Hosts must be loaded before any fetch, or the worker would not reach the two scripted
        // servers.
        ASSERT_TRUE(ServiceHosts::load(home.filePath(QStringLiteral("Services.ini"))));
        MapViewState& view = MapViewState::Instance();
        // Every fetch starts from the default centre, since other tests move the view.
        view.centreLatitude = DefaultCentreLatitude;
        view.centreLongitude = DefaultCentreLongitude;
        // A factor of 3 turns the 240 x 268 canvas into the 720 x 804 images seen in the request
        // lines.
        AppSettings::Instance().imageFactor = 3;
        // Turned off so each fetch downloads unless a test turns it back on.
        UseCachedMapImage = false;
    }

    // Runs one fetch on this thread, as the worker thread would, and returns the one message.
    MessageRecorder::Message fetch(uint32_t provider, float scale, int w, int h) {
        MessageRecorder canvas;
        MapFetchRequest request;
        request.canvas = &canvas;
        request.provider = provider;
        request.scale = scale;
        request.width = w;
        request.height = h;
        request.centreLatitude = MapViewState::Instance().centreLatitude;
        request.centreLongitude = MapViewState::Instance().centreLongitude;
        // Called directly, so it returns only after the single message has been recorded.
        MapFetchWorker(&request);
        EXPECT_EQ(canvas.messages.size(), 1u);
        // A missing message gives zeros, so the later checks fail instead of reading past the end.
        return canvas.messages.empty() ? MessageRecorder::Message{0, 0, 0} : canvas.messages[0];
    }

    QByteArray requestLine() const {
        const QByteArray request = map.request();
        // Everything up to the first CRLF: the method, path and protocol.
        return request.left(request.indexOf("\r\n"));
    }

    TestHome home;
    ScriptedServer converter{{ScriptedServer::readRequest(),
                              ScriptedServer::send(httpAnswer("200 OK", ConvertedCentre))}};
    ScriptedServer map{
        {ScriptedServer::readRequest(), ScriptedServer::send(httpAnswer("200 OK", ImageBytes))}};
};

struct ProviderCase {
    uint32_t provider;
    float scale;
    const char* path; // empty when no image may be asked for
    uint32_t message;
    int conversions;
};
} // namespace

TEST_F(MapFetchWorkerTest, RequestLinePerProviderAndScale) {
    // Provider 1 at scale 256 spans 2000 x 256 = 512000 each way: 197000.5 - 512000 = -314999.5.
    // Scale 512 is out of range only after the conversion. Providers 2 and 3 use the default
    // latitude and longitude with no conversion. Provider 4 truncates the centre and moves from
    // LEVEL 9 at scale 1 to 11 at 0.25. Provider 5 sends SCALE as ten times the scale.
    const std::vector<ProviderCase> cases = {
        {1, 1.0f,
         "/?left=195000.500000&top=453000.250000&right=199000.500000&bottom=449000.250000&lvl=3",
         MsgMapImageReady, 1},
        {1, 256.0f,
         "/?left=-314999.500000&top=963000.250000&right=709000.500000&bottom=-60999.750000&lvl=11",
         MsgMapImageReady, 1},
        {1, 512.0f, "", MsgNaverZoomOutOfRange, 1},
        {2, 1.0f,
         "/CustIMG/getCustImg2.php?z=3&t=YAHOO_MAP&lat=37.564825&lon=126.976932&ftype=oct"
         "&width=720&height=804",
         MsgMapImageReady, 0},
        {3, 1.0f,
         "/staticmap?center=37.564825,126.976932&zoom=15&size=640x640&maptype=satellite"
         "&key=STATIC_KEY_0&format=jpg",
         MsgMapImageReady, 0},
        {4, 1.0f, "/servlet/gisservice.mapdown?CX=197000&CY=451000&SW=720&SH=804&LEVEL=9",
         MsgMapImageReady, 1},
        {4, 0.25f, "/servlet/gisservice.mapdown?CX=197000&CY=451000&SW=720&SH=804&LEVEL=11",
         MsgMapImageReady, 1},
        {4, 0.125f, "", MsgParanZoomOutOfRange, 1},
        {5, 1.0f,
         "/map/etc/saveMap.jsp?SCALE=10.000000&MX=492501&MY=1127500&S=0&IW=720&IH=804&LANG=0"
         "&IMGOFFSET=0,25",
         MsgMapImageReady, 1},
        {5, 256.0f,
         "/map/etc/saveMap.jsp?SCALE=2560.000000&MX=492501&MY=1127500&S=0&IW=720&IH=804&LANG=0"
         "&IMGOFFSET=0,25",
         MsgMapImageReady, 1},
        {5, 512.0f, "", MsgDaumZoomOutOfRange, 1},
    };
    // Running totals: both servers serve all eleven cases, so their connection counts build up
    // from case to case.
    int conversions = 0;
    int images = 0;
    for (const ProviderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "provider " << c.provider << " scale " << c.scale);
        const MessageRecorder::Message message = fetch(c.provider, c.scale, 240, 268);
        EXPECT_EQ(message.message, c.message);
        conversions += c.conversions;
        EXPECT_EQ(converter.connections(), conversions);
        // A zoom out of range still costs one conversion, but asks for no image and carries wParam
        // 0.
        if (c.message != MsgMapImageReady) {
            EXPECT_EQ(message.wParam, 0u);
            EXPECT_EQ(map.connections(), images);
            continue;
        }
        EXPECT_EQ(map.connections(), ++images);
        EXPECT_EQ(requestLine(), QByteArray("GET ") + c.path + " HTTP/1.1");
    }
}

TEST_F(MapFetchWorkerTest, ConversionAsksForThePlaneOfTheProvider) {
    fetch(1, 1.0f, 240, 268);
    // The converter gets longitude as x and latitude as y with 11 decimals: WGS to KTM for
    // provider 1 and WGS to TM for provider 5.
    EXPECT_TRUE(converter.request().contains(
        "x=126.97693200000&y=37.56482500000&before=WGS&after=KTM&output=xml"));
    fetch(5, 1.0f, 240, 268);
    EXPECT_TRUE(converter.request().contains("before=WGS&after=TM&output=xml"));
}

struct ImageCase {
    uint32_t provider;
    int w, h;
    int imageWidth, imageHeight, offsetX, offsetY;
    const char* file;
};

TEST_F(MapFetchWorkerTest, ImageSizeOffsetsAndFile) {
    const std::vector<ImageCase> cases = {
        {2, 240, 268, 720, 804, 240, 268, "map.jpg"},
        {3, 240, 268, 640, 640, 200, 186, "map.gif"},
        {3, 800, 480, 640, 640, 0, 80, "map.gif"},
        {1, 240, 268, 1000, 1000, 380, 366, "map.png"},
        {4, 240, 268, 720, 804, 240, 268, "map.png"},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "provider " << c.provider << " w " << c.w);
        const MessageRecorder::Message message = fetch(c.provider, 1.0f, c.w, c.h);
        ASSERT_EQ(message.message, MsgMapImageReady);
        // wParam carries the address of the shared result record.
        const auto* result = reinterpret_cast<const MapImageResult*>(message.wParam);
        ASSERT_EQ(result, &MapImageResult::Instance());
        EXPECT_EQ(result->status, MapImageResult::ImageReady);
        EXPECT_EQ(result->imageWidth, c.imageWidth);
        EXPECT_EQ(result->imageHeight, c.imageHeight);
        EXPECT_EQ(result->offsetX, c.offsetX);
        EXPECT_EQ(result->offsetY, c.offsetY);
        EXPECT_EQ(result->imagePath, home.filePath(QLatin1String(c.file)));
        EXPECT_EQ(home.read(QLatin1String(c.file)), ImageBytes);
        // With UseCachedMapImage off, no fetch is marked as the first image.
        EXPECT_EQ(result->firstImage, 0);
    }
}

TEST_F(MapFetchWorkerTest, SatelliteImageOfThePreviousRunIsUsedOnce) {
    home.write(QStringLiteral("map.gif"), "left by the previous run");
    UseCachedMapImage = true;
    MessageRecorder::Message message = fetch(3, 1.0f, 240, 268);
    ASSERT_EQ(message.message, MsgMapImageReady);
    // The satellite file left behind is used without connecting and marked as the first image. The
    // flag is then cleared, so the second fetch downloads and overwrites the file.
    EXPECT_EQ(map.connections(), 0);
    EXPECT_EQ(reinterpret_cast<const MapImageResult*>(message.wParam)->firstImage, 1);
    EXPECT_FALSE(UseCachedMapImage);

    message = fetch(3, 1.0f, 240, 268);
    ASSERT_EQ(message.message, MsgMapImageReady);
    EXPECT_EQ(map.connections(), 1);
    EXPECT_EQ(reinterpret_cast<const MapImageResult*>(message.wParam)->firstImage, 0);
    EXPECT_EQ(home.read(QStringLiteral("map.gif")), ImageBytes);
}

TEST_F(MapFetchWorkerTest, FirstImageWithoutCacheFileIsDownloadedAndFlagged) {
    UseCachedMapImage = true;
    // Yahoo's map.jpg does not exist, so the flag leads to a download, and the result is still
    // marked first.
    const MessageRecorder::Message message = fetch(2, 1.0f, 240, 268);
    ASSERT_EQ(message.message, MsgMapImageReady);
    EXPECT_EQ(map.connections(), 1);
    EXPECT_EQ(reinterpret_cast<const MapImageResult*>(message.wParam)->firstImage, 1);
}

TEST(MapFetchWorker, FailedDownloadKeepsThePreviousPathAndSetsViewOffsets) {
    TestHome home;
    ScriptedServer map{
        {ScriptedServer::readRequest(), ScriptedServer::send(httpAnswer("404 Not Found", "gone"))}};
    // Only the default host is set; Yahoo needs no conversion.
    ServiceHosts::useDefault(map.host());
    UseCachedMapImage = false;
    MapImageResult& result = MapImageResult::Instance();
    // A failed download must leave the earlier path in the shared record.
    result.imagePath = QStringLiteral("previous");
    MessageRecorder canvas;
    MapFetchRequest request;
    request.canvas = &canvas;
    request.provider = Yahoo;
    request.tag = 77;
    request.width = 240;
    request.height = 268;
    MapFetchWorker(&request);
    ASSERT_EQ(canvas.messages.size(), 1u);
    EXPECT_EQ(canvas.messages[0].message, MsgMapFetchFailed);
    EXPECT_EQ(canvas.messages[0].wParam, reinterpret_cast<uintptr_t>(&result));
    EXPECT_EQ(result.imagePath, QStringLiteral("previous"));
    // The offsets are written even though the download failed.
    EXPECT_EQ(result.offsetX, 240);
    EXPECT_EQ(result.offsetY, 268);
    EXPECT_EQ(result.tag, 77u);
}

TEST(MapFetchWorker, FailedConversionAsksForNoImage) {
    TestHome home;
    ScriptedServer portal{{ScriptedServer::readRequest(),
                           ScriptedServer::send(httpAnswer("200 OK", "<html>busy</html>"))}};
    ServiceHosts::useDefault(portal.host());
    UseCachedMapImage = false;
    for (const MapProvider provider : {Naver, Paran, Daum}) {
        MessageRecorder canvas;
        MapFetchRequest request;
        request.canvas = &canvas;
        request.provider = provider;
        MapFetchWorker(&request);
        ASSERT_EQ(canvas.messages.size(), 1u);
        EXPECT_EQ(canvas.messages[0].message, MsgMapFetchFailed);
    }
    EXPECT_EQ(portal.connections(), 3); // the three conversions, no image
}

TEST(MapFetchWorker, ProviderOutsideTheTableFails) {
    TestHome home;
    // Valid providers are 1 to 5; 0 and 6 lie just outside on each side.
    for (const uint32_t provider : {0u, 6u}) {
        MessageRecorder canvas;
        MapFetchRequest request;
        request.canvas = &canvas;
        request.provider = provider;
        MapFetchWorker(&request);
        ASSERT_EQ(canvas.messages.size(), 1u);
        EXPECT_EQ(canvas.messages[0].message, MsgMapFetchFailed);
    }
}

TEST_F(MapFetchWorkerTest, StartedFetchRecentresAndReportsWhileTheWorkerWaits) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // The report of the threaded fetch is received through this application's event loop.
    QCoreApplication application(argc, argv);
    // With no saved position and an empty GPS source, recentring falls back to the default centre.
    AppSettings::Instance().savedLatitude = 0;
    AppSettings::Instance().savedLongitude = 0;
    MapCentreTracker tracker{GpsPositionSource{}};
    // Moved off the default, so the recentre made by StartMapFetch is visible.
    MapViewState::Instance().centreLatitude = 35.0;

    MessageRecorder canvas;
    MapFetchRequest request;
    request.tracker = &tracker;
    QString seenPath;
    canvas.onMessage = [&](const MessageRecorder::Message& message) {
        // The record is read while the worker is still blocked in the send.
        seenPath = reinterpret_cast<const MapImageResult*>(message.wParam)->imagePath;
        QCoreApplication::quit();
    };
    // Tag 5 reaches the result record, as checked at the end.
    ASSERT_TRUE(StartMapFetch(&request, &canvas, Yahoo, 5, 1.0f, 240, 268, 1));
    // Recentred on this thread before the worker runs; the view may move on while it downloads.
    EXPECT_EQ(MapViewState::Instance().centreLatitude, DefaultCentreLatitude);
    // Moving the view after the start must not change the centre the worker asks for.
    MapViewState::Instance().centreLatitude = 36.0;
    // Returns when onMessage calls quit.
    QCoreApplication::exec();
    ASSERT_EQ(canvas.messages.size(), 1u);
    EXPECT_EQ(canvas.messages[0].message, MsgMapImageReady);
    EXPECT_EQ(seenPath, home.filePath(QStringLiteral("map.jpg")));
    EXPECT_EQ(MapImageResult::Instance().tag, 5u);
    // No saved position: the fetch went back to the default centre.
    EXPECT_TRUE(requestLine().contains("lat=37.564825&lon=126.976932"));
}

// The canvas cancels when it goes away: a fetch from a portal whose image never ends reports its
// failure at once, and no part of the image is left, not even under the cached file's name.
TEST(MapFetchWorker, CancelledFetchReportsAtOnceAndLeavesNoImage) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TestHome home;
    home.write(QStringLiteral("map.jpg"), "an image of the last run");
    // The answer has no length and starts like a JPEG, then keeps sending bytes, so the download
    // cannot finish by itself.
    ScriptedServer endless{{ScriptedServer::readRequest(),
                            ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n\xff\xd8"),
                            ScriptedServer::sendForever("\xff", 10)}};
    ServiceHosts::useDefault(endless.host());
    UseCachedMapImage = false;
    MessageRecorder canvas;
    MapFetchRequest request;
    ASSERT_TRUE(StartMapFetch(&request, &canvas, Yahoo, 0, 1.0f, 240, 268, 0));
    const QDeadlineTimer started(10000);
    // Events are processed while waiting, for up to 10 s, until the worker has connected to the
    // portal.
    while (endless.connections() == 0 && !started.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the image has begun
    QElapsedTimer timer;
    timer.start();
    // Cancels while the body is still coming in.
    request.cancel.cancel();
    const QDeadlineTimer reported(30000);
    while (canvas.messages.empty() && !reported.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(timer.elapsed(), 5000); // the program's own wait is 10 s per step
    ASSERT_EQ(canvas.messages.size(), 1u);
    EXPECT_EQ(canvas.messages[0].message, MsgMapFetchFailed);
    // Hidden files are included, so a hidden partial download would also be caught.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
