#pragma once

#include "search/PoiRecord.h"
#include "search/ResultKind.h"

#include <QString>

// Client of the business search service: fetches one page of results at a time into "POI.xml"
// in the data directory and reads it back as PoiRecords.
class BusinessSearch {
public:
    static constexpr const char* ResultFileName = "POI.xml";
    static constexpr const char* ServiceName = "search";
    static constexpr int PageSize = 10;
    // FitResults's answer for a box that fits no zoom level: 16, zoom level 0.
    static constexpr int WidestFit = 16;

    static QString firstPageUrl(const QString& query);
    static QString pageUrl(const QString& query, int start);
    static QString resultFilePath();

    // First page of a new query; true when the download succeeded.
    bool search(const QString& query);
    // Page from the 1-based start index; a failure leaves the earlier answer in place. True
    // when the download succeeded.
    bool fetchPage(const QString& query, int start);
    // Kind and total of the answer; 0 when it has no results or cannot be read.
    int readTotal();
    // Fills at most count records in document order; records beyond the answer stay untouched.
    void readPage(PoiRecord* records, int count) const;
    ResultKind resultKind() const { return kind; }

    // Centre of the records' bounding box and f, the map canvas's zoom level being 16 - f.
    static int FitResults(const PoiRecord* records, int n, double& centreLongitude,
                          double& centreLatitude, int w, int h);

    // The calling order of the map page: pages start at 1, 11, 21, ...
    static bool hasNextPage(int total, int start) {
        return static_cast<long long>(start) + PageSize <= total;
    }
    static bool hasPreviousPage(int start) { return start > 1; }
    static int pageRecordCount(int total, int start);

private:
    ResultKind kind = ResultKind::Company;
};
