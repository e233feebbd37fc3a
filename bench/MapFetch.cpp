// Time from StartMapFetch to the image-ready message per provider against the embedded portal,
// and the share of the coordinate conversion for the portals that need one.
#include "Percentiles.h"
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "geo/CoordinateConverter.h"
#include "map/MapCache.h"
#include "map/MapFetchRequest.h"
#include "map/MapFetchWorker.h"
#include "support/MessageRecorder.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// One portal, data directory and Qt application for the whole run.
struct Fixture {
    // Members are built in declaration order, so argc, name and argv exist before the application
    // that refers to them is constructed.
    Fixture() : application(argc, argv) {
        portal.useForAllServices();
        UseCachedMapImage = false;
        AppSettings::Instance().imageFactor = 1;
    }
    int argc = 1;
    char name[6] = "bench";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
    TestHome home;
    PortalServer portal;
};

Fixture& fixture() {
    // The static is built on the first call and shared by both benchmarks and all their arguments,
    // so the portal starts only once.
    static Fixture f;
    return f;
}

void FetchUntilReady(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.portal.isRunning()) {
        state.SkipWithError("the portal did not start");
        return;
    }
    const auto provider = static_cast<uint32_t>(state.range(0));
    MessageRecorder canvas;
    QEventLoop loop;
    Clock::time_point done;
    // The callback stamps the time of the first message and quits the loop, so the measured span
    // ends at the message and not when exec returns.
    canvas.onMessage = [&](const MessageRecorder::Message&) {
        done = Clock::now();
        loop.quit();
    };
    MapFetchRequest request;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        canvas.messages.clear();
        const Clock::time_point start = Clock::now();
        // The fetch's answer reaches canvas as a message, which only the event loop below can
        // deliver.
        StartMapFetch(&request, &canvas, provider, 0, 1.0f, 480, 536, 0);
        loop.exec();
        // The span runs from start to done, the time stamped inside the callback.
        const std::chrono::duration<double> elapsed = done - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
        // Only the first message is checked; anything other than MsgMapImageReady ends the run
        // after recording that iteration's time.
        if (canvas.messages.empty() || canvas.messages[0].message != MsgMapImageReady) {
            state.SkipWithError("the fetch failed");
            break;
        }
    }
    // reportPercentiles indexes into the vector, so it is called only when at least one time was
    // taken.
    if (!milliseconds.empty())
        reportPercentiles(state, milliseconds);
}

void ConversionOnly(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.portal.isRunning()) {
        state.SkipWithError("the portal did not start");
        return;
    }
    // The argument chooses the target system the WGS coordinates are converted to.
    const CoordinateConverter converter(CoordinateConverter::WGS, static_cast<int>(state.range(0)));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        double x = 0;
        double y = 0;
        const Clock::time_point start = Clock::now();
        // The same point is converted on every iteration, and x and y start at zero each time.
        converter.convert(126.976932, 37.564825, &x, &y);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
    }
    reportPercentiles(state, milliseconds);
}
} // namespace

// Providers 1 Naver, 2 Yahoo, 3 Google, 4 Paran, 5 Daum; the view 480 x 536 (factor 1).
BENCHMARK(FetchUntilReady)
    ->DenseRange(1, 5)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Targets 1 KTM (Naver), 2 TM (Paran, Daum).
BENCHMARK(ConversionOnly)
    ->DenseRange(1, 2)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
