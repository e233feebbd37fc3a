/*
 * Replays a recorded NMEA walk into the canvas dialog through a GPS receiver, with a local portal
 * serving every map service, and checks that the painted red dot lands on a drawn street. Order
 * matters: settings are reset, the portal and message-box presenter are installed, then the
 * receiver is opened and tracking started before the page is shown. The test waits first for a
 * fix, then for a finished map image with the GPS position drawn. The fix is projected into the
 * painted image, where that pixel must be red and a road-coloured pixel must lie within 4 pixels.
 */
#include "app/AppSettings.h"
#include "canvas/CVezGraphDlg.h"
#include "gps/GpsReceiver.h"
#include "platform/MessageBox.h"
#include "platform/NmeaReplaySource.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemGpsService.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString WalkLog = QStringLiteral(ORVINA_SOURCE_DIR "/resources/demo/walk.nmea");
// The Yahoo look's road colour in the portal's images.
const QRgb YahooRoad = qRgb(255, 220, 90);

// Pumps the Qt event loop in 20 ms slices, then asks `done` once more, so a condition that turns
// true right at the deadline still passes.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Scans the square of side 2*radius+1 around `at`; radius 4 gives 81 pixels. `valid` skips points
// off the image, and only exact colour matches count.
bool roadNear(const QImage& map, QPoint at, int radius) {
    for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
        for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
            if (map.valid(x, y) && map.pixel(x, y) == YahooRoad)
                return true;
        }
    }
    return false;
}
} // namespace

// The demo's replayed walk: the first fix is announced, the map moves there, and the red dot is
// painted on the portal's street where the replay is.
TEST(WalkOnTheMap, GpsDotLiesOnTheDrawnStreet) {
    ensureGuiApplication();
    ScreenMetrics::configure({240, 320});
    TestHome home;
    // Resets the settings singleton so values left by an earlier test cannot change the map.
    AppSettings::Instance() = AppSettings();
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
    QStringList questions;
    // Records each question and answers OK, so no dialog blocks the loop; the first question is
    // checked after the map settles.
    MessageBox::setPresenter([&questions](const MessageBox::Request& request) {
        questions.append(request.text);
        return int(MessageBox::IdOk);
    });
    // The replay file is loaded inside the lambda, so only the service reads it; 200 ms is the
    // receiver's interval.
    GpsReceiver receiver(
        std::make_shared<SystemGpsService>(
            [] { return NmeaReplaySource::load(QFile::encodeName(WalkLog).toStdString()); }),
        std::chrono::milliseconds(200));
    PageHost host({240, 268});
    CVezGraphDlg canvas(nullptr, &receiver);
    ASSERT_TRUE(receiver.open());
    canvas.StartGpsTracking();
    host.show(canvas, CVezGraphDlg::RefreshSeconds);

    ASSERT_TRUE(waitFor([&] { return receiver.hasFix(); }));
    // Refresh is asked for only while no download is running, so requests do not pile up; the loop
    // ends once the dot is drawn and no image is still wanted.
    ASSERT_TRUE(waitFor([&] {
        if (!canvas.view().downloadBusy)
            canvas.Refresh(1518);
        return canvas.view().drawGpsPosition && !canvas.view().downloadBusy &&
               !canvas.view().needImage;
    }));
    EXPECT_EQ(questions.value(0), QStringLiteral("GPS가 수신되었습니다.현재 위치로 이동합니다."));
    // Closing the receiver keeps later replayed fixes from arriving while the point is worked out
    // from this one.
    receiver.close();
    const GpsFix fix = receiver.fix();
    const CanvasView& view = canvas.view();
    // `GeoToClient` gives the point on the whole map; subtracting the pan offset turns it into a
    // pixel of the painted image.
    const QPoint at = view.GeoToClient(view.currentScale(), fix.longitude, fix.latitude) -
                      QPoint(view.panOffsetX, view.panOffsetY);
    ASSERT_TRUE(view.client.contains(at)) << at.x() << "," << at.y();
    EXPECT_EQ(canvas.paintedImage().pixel(at), qRgb(255, 0, 0));
    canvas.StopGpsTracking();
    EXPECT_TRUE(roadNear(canvas.paintedImage(), at, 4));
    MessageBox::setPresenter({});
}
