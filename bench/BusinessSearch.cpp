/*
 * Times the reading of a stored business-search answer. ReadTenRecordPage writes a built ten-item
 * XML page into a test home once and then parses that same file on every iteration.
 * SearchFirstPageAgainstPortal runs the whole search against the embedded portal before each read.
 * Both read the total first and give readPage only pageRecordCount(total, 1) records, so how many
 * records are filled depends on the header's total.
 */
#include "search/BusinessSearch.h"

#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <benchmark/benchmark.h>

namespace {
// A first-page company answer of ten businesses with every field the reader takes.
QByteArray tenRecordAnswer() {
    // The header's total of 124 is larger than the PageSize items in the body, so the total comes
    // from the header and not from counting ITEM elements.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MPS><HEADER><use>company</use>"
                     "<total_company>124</total_company><location_query>서울특별시 강남구"
                     "</location_query></HEADER><RES><COMPANY>";
    for (int i = 0; i < BusinessSearch::PageSize; ++i) {
        // n is the index as decimal text, so every field differs per record: i = 3 gives telephone
        // "02-555-013", distance "1.3km" and longitude "127.023".
        const QByteArray n = QByteArray::number(i);
        xml += "<ITEM><cname>강남 커피 " + n + "호점</cname><telephone>02-555-01" + n +
               "</telephone><homepage1>http://coffee.example/" + n +
               "</homepage1><address>서울특별시 강남구 역삼동 12" + n + "</address><distance>1." +
               n +
               "km</distance><rating>4</rating>"
               "<thumbnail_image>http://img.example/t" +
               n +
               ".jpg</thumbnail_image>"
               "<comment>조용한 카페, 주차 가능</comment><category_dname_path>음식점 &gt; 카페"
               "</category_dname_path><wgsx>127.02" +
               n + "</wgsx><wgsy>37.49" + n + "</wgsy></ITEM>";
    }
    // The closing tags complete the document, so readPage sees a well-formed file.
    return xml + "</COMPANY></RES></MPS>\n";
}
} // namespace

static void ReadTenRecordPage(benchmark::State& state) {
    TestHome home;
    const QByteArray answer = tenRecordAnswer();
    // The answer is written once, before the loop, so the timed part covers only reading the file
    // and not writing it.
    home.write(BusinessSearch::ResultFileName, answer);
    BusinessSearch search;
    PoiRecord records[BusinessSearch::PageSize];
    for (auto _ : state) {
        const int total = search.readTotal();
        search.readPage(records, BusinessSearch::pageRecordCount(total, 1));
        // Index 9 is the tenth, last record of a full page; using it stops the compiler from
        // dropping the reads.
        benchmark::DoNotOptimize(records[9].latitude);
    }
    // Bytes per second come from iterations times the answer's size: 1,000 iterations of a
    // 5,000-byte answer count as 5,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * answer.size());
}
BENCHMARK(ReadTenRecordPage);

// What the map page does for a first page: the request against the embedded portal over
// loopback, the answer stored in "POI.xml", then the total and ten records read from it.
static void SearchFirstPageAgainstPortal(benchmark::State& state) {
    TestHome home;
    PortalServer portal;
    if (!portal.isRunning()) {
        state.SkipWithError("orvina-portal did not start");
        return;
    }
    portal.useForAllServices();
    BusinessSearch search;
    PoiRecord records[BusinessSearch::PageSize];
    const QString query = QString::fromUtf8("약국");
    for (auto _ : state) {
        // A failed search skips the whole benchmark at the first failure, so no partial timing is
        // reported.
        if (!search.search(query)) {
            state.SkipWithError("search failed");
            return;
        }
        const int total = search.readTotal();
        search.readPage(records, BusinessSearch::pageRecordCount(total, 1));
        benchmark::DoNotOptimize(records[9].latitude);
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time is used because each iteration waits on the loopback request, and that wait would not
// show in this thread's CPU time.
BENCHMARK(SearchFirstPageAgainstPortal)->Unit(benchmark::kMicrosecond)->UseRealTime();
