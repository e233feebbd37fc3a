// The map page: one paint of a busy page at 480 x 640, and the time from a refresh that needs a
// new image to the painted page, per provider and screen, against the embedded portal.
#include "OffscreenApplication.h"
#include "Percentiles.h"
#include "app/AppSettings.h"
#include "canvas/CVezGraphDlg.h"
#include "canvas/CanvasArtwork.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasPainter.h"
#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "gps/GpsFix.h"
#include "gps/GpsReceiver.h"
#include "map/MapCache.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemGpsService.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Fixture {
    Fixture() {
        ScreenMetrics::configure({480, 640});
        portal.useForAllServices();
        UseCachedMapImage = false;
    }
    OffscreenApplication application;
    TestHome home;
    PortalServer portal;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Ten pins, the label, the result panel, the GPS box, the scale bar and the zoom squares.
void PaintBusyPage(benchmark::State& state) {
    Fixture& f = fixture();
    (void)f;
    const int w = 480;
    const int h = 640;
    MapViewState mapView;
    mapView.centreLatitude = 37.5665;
    mapView.centreLongitude = 126.978;
    mapView.markerWidth = mapView.markerHeight = 64;
    CanvasView view(mapView);
    view.setClientSize(w, h);
    view.gpsInUse = view.drawGpsPosition = view.drawMarkers = view.resultPanelShown = true;
    view.imageInfo = {QStringLiteral("map.png"), 0, 0, w, h};
    const CanvasLayout layout(w, h, 4);
    CanvasArtwork artwork;
    artwork.prepare(layout, QSize(64, 64), QSize(6 * h / 50, 3 * h / 50), true);
    QImage backBuffer(w, h, QImage::Format_ARGB32_Premultiplied);
    backBuffer.fill(QColor(236, 238, 242));
    QPixmap scaleBar = artwork.scaleBar(13);
    MapResults results;
    results.resultPageCount = 10;
    results.resultTotal = 25;
    results.selectedIndex = 3;
    for (int i = 0; i < 10; ++i) {
        PoiRecord& record = results.resultPage[size_t(i)];
        record.name = QStringLiteral("시청앞 김밥천국 %1호점").arg(i + 1);
        record.address = QStringLiteral("서울특별시 중구 세종대로 %1").arg(100 + i);
        record.distance = QStringLiteral("0.%1km").arg(i);
        record.rating = i % 6;
        MapMarker& marker = results.markerList.emplace_back();
        marker.left = 40 * i;
        marker.top = 50 * i;
        marker.right = marker.left + 64;
        marker.bottom = marker.top + 64;
    }
    CanvasPainter painter(view, results, layout, artwork, backBuffer, scaleBar);
    painter.highDensity = true;
    const GpsFix fix{37.5667, 126.9785, 7, 12};
    QImage page(w, h, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QPainter on(&page);
        painter.paint(on, fix);
        on.end();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
    }
    reportPercentiles(state, milliseconds);
}

// From a provider change to the page painted with the new image.
void RefreshToPaintedImage(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.portal.isRunning()) {
        state.SkipWithError("the portal did not start");
        return;
    }
    AppSettings::Instance() = AppSettings();
    AppSettings::Instance().mapProvider = uint32_t(state.range(0));
    const QSize client = state.range(1) == 240 ? QSize(240, 268) : QSize(480, 588);
    GpsReceiver receiver(std::make_shared<SystemGpsService>([] { return nullptr; }));
    PageHost host(client);
    CVezGraphDlg canvas(nullptr, &receiver);
    host.show(canvas, 0);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        QDeadlineTimer deadline(10000);
        while (canvas.view().downloadBusy && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const Clock::time_point start = Clock::now();
        canvas.ProviderChanged();
        // Sleeps until the fetch worker's message comes, rather than spinning.
        while (canvas.view().downloadBusy && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QImage painted = canvas.paintedImage();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
        if (canvas.lastMapFailure() != 0 || painted.isNull()) {
            state.SkipWithError("the map request failed");
            break;
        }
    }
    if (!milliseconds.empty())
        reportPercentiles(state, milliseconds);
}
} // namespace

BENCHMARK(PaintBusyPage)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Providers 1 Naver, 2 Yahoo, 3 Google, 4 Paran, 5 Daum; screens 240 x 320 and 480 x 640. The
// CPU column counts the program's threads (the fetch worker too), not the portal's.
BENCHMARK(RefreshToPaintedImage)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {240, 480}})
    ->Iterations(30)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
