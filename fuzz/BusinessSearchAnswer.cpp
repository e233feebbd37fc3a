// Arbitrary bytes as the business search answer "POI.xml": total, a page of records, their fit.
#include "driver/AnswerFile.h"
#include "search/BusinessSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeAnswerFile(QLatin1String(BusinessSearch::ResultFileName), data, size))
        return 0;
    BusinessSearch search;
    const int total = search.readTotal();
    PoiRecord records[BusinessSearch::PageSize];
    search.readPage(records, BusinessSearch::pageRecordCount(total, 1));
    int filled = 0;
    while (filled < BusinessSearch::PageSize && records[filled].index == filled + 1)
        ++filled;
    double longitude = 0;
    double latitude = 0;
    if (filled > 0)
        BusinessSearch::FitResults(records, filled, longitude, latitude, 240, 320);
    return 0;
}
