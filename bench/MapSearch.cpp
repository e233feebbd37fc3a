// The search on the map at 480 x 640 against the embedded portal: from the "검색" tap to the page
// painted with its pins over the fitted map image. The search timer's fixed 50 ms (the bar leaves
// the screen first) is not waited for: the timer's work runs at once.
#include "OffscreenApplication.h"
#include "Percentiles.h"
#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "canvas/CVezGraphDlg.h"
#include "canvas/CanvasControl.h"
#include "gps/GpsReceiver.h"
#include "map/MapCache.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemGpsService.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// More queries than the portal keeps recent images, so every fitted image is drawn anew.
const char* const Queries[] = {"약국", "카페",   "편의점", "은행",       "음식점",
                               "커피", "제과점", "김밥",   "종로구약국", "강남구약국"};

struct Fixture {
    Fixture() {
        ScreenMetrics::configure({480, 640});
        portal.useForAllServices();
        UseCachedMapImage = false;
        MessageBox::setPresenter([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    }
    OffscreenApplication application;
    TestHome home;
    PortalServer portal;
};

bool waitWhileBusy(const CVezGraphDlg& canvas) {
    const QDeadlineTimer deadline(10000);
    while (canvas.view().downloadBusy && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return !canvas.view().downloadBusy;
}

void SearchTapToPinnedPage(benchmark::State& state) {
    static Fixture f;
    if (!f.portal.isRunning()) {
        state.SkipWithError("the portal did not start");
        return;
    }
    AppSettings::Instance() = AppSettings();
    GpsReceiver receiver(std::make_shared<SystemGpsService>([] { return nullptr; }));
    PageHost host(QSize(480, 640));
    CVezGraphDlg canvas(nullptr, &receiver);
    host.show(canvas, 0);
    auto* combo = DialogControl::find<QComboBox>(&canvas, CanvasControl::SearchCombo);
    auto* searchButton = DialogControl::find<QPushButton>(&canvas, CanvasControl::SearchButton);
    std::vector<double> milliseconds;
    size_t query = 0;
    const size_t queries = state.range(0) == 0 ? std::size(Queries) : 1;
    for (auto _ : state) {
        waitWhileBusy(canvas);
        canvas.ShowSearchBar(1);
        combo->setEditText(QString::fromUtf8(Queries[query++ % queries]));
        const Clock::time_point start = Clock::now();
        searchButton->click();
        canvas.search().RunSearch();
        const bool arrived = waitWhileBusy(canvas);
        const QImage painted = canvas.paintedImage();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
        if (!arrived || !canvas.view().drawMarkers || canvas.results().markerList.empty() ||
            painted.isNull()) {
            state.SkipWithError("no pinned page");
            break;
        }
    }
    if (!milliseconds.empty())
        reportPercentiles(state, milliseconds);
}
} // namespace

// 0: ten queries in turn, each fitted image drawn anew by the portal; 1: one query again and
// again, its image kept by the portal.
BENCHMARK(SearchTapToPinnedPage)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
