#pragma once

#include "PortalQuery.h"
#include "PortalReply.h"
#include "RegionMatch.h"
#include "SeoulData.h"

#include <string>
#include <vector>

// "/search/distribution?p=..&appid=..&cn=10[&output=xml&cb=N]": MPS/HEADER and MPS/RES/COMPANY
// (businesses matching the words after an optional region, nearest to that region first; when the
// region has none, its district's or the city's), or
// MPS/RES/REGION when the query only names a region. cb is the 1-based first result of the page.
class BusinessSearchService {
public:
    explicit BusinessSearchService(const SeoulData& data) : data(data) {}
    PortalReply answer(const PortalQuery& query, const std::string& host) const;

    struct Page {
        int first = 1;
        int count = 10;
    };
    // Page of a request: cb (default 1, at least 1) and cn (default 10, 1 to 100).
    static Page pageOf(const PortalQuery& query);
    // Metres as the service writes them: "850m", "1.2km".
    static QString distanceText(double metres);

private:
    std::vector<const Region*> regionsNamed(const RegionMatch& match) const;
    std::vector<const Business*> businessesFor(const RegionMatch& match) const;
    PortalReply regionAnswer(const std::vector<const Region*>& regions, const Page& page) const;
    PortalReply companyAnswer(const RegionMatch& match, const Page& page,
                              const std::string& host) const;

    const SeoulData& data;
};
