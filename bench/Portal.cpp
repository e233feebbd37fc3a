// The embedded portal under load: map images (drawing and encoding included) and small XML
// answers, one at a time and seven at once as the program makes them.
#include "support/PortalServer.h"
#include "support/RawHttp.h"

#include <benchmark/benchmark.h>

namespace {
// The function-local static starts one server on first use, and C++ makes that start happen once
// even when seven threads call it together; all benchmarks share it.
PortalServer& portal() {
    static PortalServer server;
    return server;
}

// Each iteration makes one GET to the portal's port; any status other than 200 skips the benchmark
// at once.
void fetch(benchmark::State& state, const std::string& target) {
    if (!portal().isRunning()) {
        state.SkipWithError("orvina-portal did not start");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const RawHttpResponse response = rawGet(portal().port(), target);
        if (response.status != 200) {
            state.SkipWithError("request failed");
            return;
        }
        // Only body bytes are summed; headers are not counted.
        bytes += response.body.size();
    }
    // Items are requests; bytes are the summed bodies, so bytes per second reflects the real
    // answer sizes.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
}

// The canvas of a 240 x 268 handheld view with image factor 3: a 720 x 804 JPEG at level 13.
void YahooMap720x804(benchmark::State& state) {
    // The width and height in the query give the 720 x 804 image the comment describes.
    fetch(state, "/CustIMG/getCustImg2.php?z=3&t=YAHOO_MAP&lat=37.500000&lon=127.036000"
                 "&ftype=oct&width=720&height=804");
}

void DaumMap720x804Png(benchmark::State& state) {
    fetch(state, "/map/etc/saveMap.jsp?SCALE=10.000000&MX=504537&MY=1110860&S=0&IW=720"
                 "&IH=804&LANG=0&IMGOFFSET=0,25");
}

void NaverMap1000x1000Png(benchmark::State& state) {
    fetch(state, "/?left=312000.000000&top=546000.000000&right=316000.000000"
                 "&bottom=542000.000000&lvl=3");
}

void GoogleSatellite640(benchmark::State& state) {
    fetch(state, "/staticmap?center=37.500000,127.036000&zoom=15&size=640x640"
                 "&maptype=satellite&key=STATIC_KEY_0&format=jpg");
}

void CoordinateConversion(benchmark::State& state) {
    fetch(state, "/service/coordconverter.php?appid=a&x=127.03600000000&y=37.50000000000"
                 "&before=WGS&after=KTM&output=xml");
}

void BusinessSearchPage(benchmark::State& state) {
    fetch(state, "/search/distribution?p=%C4%BF%C7%C7&appid=qzv&output=xml&cn=10&cb=11");
}
} // namespace

BENCHMARK(YahooMap720x804)->Unit(benchmark::kMillisecond)->UseRealTime();
// Threads(7) runs seven copies of this benchmark at once against the one shared server, each with
// its own state and byte count.
BENCHMARK(YahooMap720x804)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(7);
BENCHMARK(DaumMap720x804Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NaverMap1000x1000Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GoogleSatellite640)->Unit(benchmark::kMillisecond)->UseRealTime();
// Microseconds suit these small XML answers, while map images are reported in milliseconds.
BENCHMARK(CoordinateConversion)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CoordinateConversion)->Unit(benchmark::kMicrosecond)->UseRealTime()->Threads(7);
BENCHMARK(BusinessSearchPage)->Unit(benchmark::kMicrosecond)->UseRealTime();
