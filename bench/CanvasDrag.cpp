// Dragging the map page at 480 x 640: from a stylus move to the painted frame, against the
// embedded portal's image.
#include "Percentiles.h"
#include "app/AppSettings.h"
#include "canvas/CVezGraphDlg.h"
#include "gps/GpsReceiver.h"
#include "map/MapCache.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemGpsService.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/SynthesizedInput.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Widgets are painted offscreen, without a display.
int& offscreen(int& argc) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// The thread's own processor time: on a shared machine the wall clock also counts the time the
// thread waited for a core.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

void DragFrame(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication application(offscreen(argc), argv);
    ScreenMetrics::configure({480, 640});
    TestHome home;
    PortalServer portal;
    if (!portal.isRunning()) {
        state.SkipWithError("the portal did not start");
        return;
    }
    portal.useForAllServices();
    UseCachedMapImage = false;
    AppSettings::Instance() = AppSettings();
    GpsReceiver receiver(std::make_shared<SystemGpsService>([] { return nullptr; }));
    // The page is its host's child from here on: the host goes last.
    PageHost host({480, 640});
    CVezGraphDlg canvas(nullptr, &receiver);
    host.show(canvas, 0);
    QDeadlineTimer deadline(10000);
    while ((canvas.view().downloadBusy || !canvas.hasMapImage()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!canvas.hasMapImage()) {
        state.SkipWithError("no map image");
        return;
    }

    const QPoint middle(240, 320);
    SynthesizedInput::mouse(&canvas, QEvent::MouseButtonPress, middle);
    SynthesizedInput::mouse(&canvas, QEvent::MouseMove, middle + QPoint(30, 0));
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    int step = 0;
    for (auto _ : state) {
        const QPoint at = middle + QPoint(step % 2 == 0 ? -30 : 30, step % 7);
        ++step;
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMilliseconds();
        SynthesizedInput::mouse(&canvas, QEvent::MouseMove, at);
        canvas.repaint();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
        cpuMilliseconds.push_back(threadCpuMilliseconds() - cpuStart);
    }
    SynthesizedInput::mouse(&canvas, QEvent::MouseButtonRelease, middle);
    reportPercentiles(state, milliseconds);
    reportPercentiles(state, cpuMilliseconds, "cpu_");
}
} // namespace

BENCHMARK(DragFrame)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
