/*
 * Answers business search requests from the in-memory city data. answer removes the spaces from
 * the p text, lets RegionMatch split it into a region and the remaining words, and reads the page
 * from cb and cn. A query that names only a region, or only the city, gets a REGION list. Any
 * other query goes to businessesFor, which collects the matching businesses, widens the area when
 * none match, and sorts them nearest to the named place first. companyAnswer then writes one page
 * of those businesses as XML.
 */
#include "BusinessSearchService.h"

#include "XmlAnswer.h"
#include "map/Geodesy.h"

#include <algorithm>

namespace {
double metresBetween(const GeoPoint& a, const GeoPoint& b) {
    // GreatCircleDistance takes both latitudes first, then both longitudes.
    return GreatCircleDistance(a.latitude, b.latitude, a.longitude, b.longitude);
}

bool matchesWords(const Business& business, const QString& words) {
    // Empty words match every business. The name is tried as written and with its spaces removed,
    // because the query had its spaces removed: "Cafe Moon" matches "CafeMoon".
    return words.isEmpty() || business.name.contains(words) ||
           QString(business.name).remove(QLatin1Char(' ')).contains(words) ||
           business.category.contains(words);
}

bool liesIn(const Business& business, const RegionMatch& match) {
    // A neighbourhood must match both by name and by district. Without one, the district must
    // match by name, and with no district at all every business qualifies.
    if (match.neighbourhood)
        return business.neighbourhood == match.neighbourhood->name &&
               business.district == match.neighbourhood->district;
    return !match.district || business.district == match.district->name;
}

// Indices of the page within a list of the given length.
std::pair<size_t, size_t> pageRange(const BusinessSearchService::Page& page, size_t total) {
    // cb is 1-based, and both ends are clamped to total, so a page past the end is empty. Example:
    // first 11, count 10 and total 15 give [10, 15).
    const size_t begin = std::min(total, size_t(page.first - 1));
    return {begin, std::min(total, begin + size_t(page.count))};
}
} // namespace

BusinessSearchService::Page BusinessSearchService::pageOf(const PortalQuery& query) {
    Page page;
    if (const std::optional<long> first = query.integer("cb"))
        page.first = int(std::clamp(*first, 1L, 1000000L));
    if (const std::optional<long> count = query.integer("cn"))
        page.count = int(std::clamp(*count, 1L, 100L));
    return page;
}

QString BusinessSearchService::distanceText(double metres) {
    // Below 1000 m the value is truncated to whole metres (850.9 gives "850m"); above that it uses
    // one decimal (1234 gives "1.2km").
    if (metres < 1000)
        return QString::number(long(metres)) + QStringLiteral("m");
    return QString::number(metres / 1000, 'f', 1) + QStringLiteral("km");
}

std::vector<const Region*> BusinessSearchService::regionsNamed(const RegionMatch& match) const {
    std::vector<const Region*> regions;
    // Leftover words make the request a business search, so no region list is given.
    if (!match.rest.isEmpty())
        return regions;
    if (const Region* region = match.region())
        regions.push_back(region);
    else if (match.cityNamed)
        for (const Region& district : data.districts())
            regions.push_back(&district);
    return regions;
}

std::vector<const Business*> BusinessSearchService::businessesFor(const RegionMatch& match) const {
    const Region* region = match.region();
    // Without a region, distances are measured from the city centre.
    const GeoPoint centre = region ? region->position : data.cityCentre();
    // Nothing of the kind in the neighbourhood: look in its district, then in the whole city,
    // nearest to the place named first.
    RegionMatch scope = match;
    std::vector<std::pair<double, const Business*>> found;
    for (;;) {
        for (const Business& business : data.businesses()) {
            if (liesIn(business, scope) && matchesWords(business, match.rest))
                found.push_back({metresBetween(centre, business.position), &business});
        }
        if (!found.empty() || !scope.district)
            break;
        // The first widening keeps the district and drops the neighbourhood. The next one drops
        // the district, where liesIn accepts every business, so the loop makes at most three
        // passes.
        scope.district = scope.neighbourhood ? scope.district : nullptr;
        scope.neighbourhood = nullptr;
    }
    // stable_sort keeps the data order among businesses at equal distances.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Business*> businesses;
    for (const auto& entry : found)
        businesses.push_back(entry.second);
    return businesses;
}

PortalReply BusinessSearchService::answer(const PortalQuery& query, const std::string& host) const {
    QString text = query.text("p");
    text.remove(QLatin1Char(' '));
    const RegionMatch match = RegionMatch::read(data, text);
    const Page page = pageOf(query);
    const std::vector<const Region*> regions = regionsNamed(match);
    if (!regions.empty())
        return regionAnswer(regions, page);
    return companyAnswer(match, page, host);
}

PortalReply BusinessSearchService::regionAnswer(const std::vector<const Region*>& regions,
                                                const Page& page) const {
    XmlAnswer xml;
    xml.open("MPS");
    xml.open("HEADER");
    xml.field("use", QStringLiteral("region"));
    // A region answer always reports zero companies.
    xml.field("total_company", 0L);
    xml.field("location_query", QString());
    xml.close();
    xml.open("RES");
    xml.open("REGION");
    xml.attribute("total", long(regions.size()));
    // The cb/cn page applies to the region list as well.
    const auto [begin, end] = pageRange(page, regions.size());
    for (size_t i = begin; i < end; ++i) {
        const Region& region = *regions[i];
        xml.open("region");
        xml.field("pname", region.name);
        xml.field("region_name_path", data.regionPath(region));
        // wgsx carries the longitude and wgsy the latitude, each with six decimals.
        xml.field("wgsx", region.position.longitude, 6);
        xml.field("wgsy", region.position.latitude, 6);
        xml.close();
    }
    xml.close();
    xml.close();
    xml.close();
    return xml.reply();
}

PortalReply BusinessSearchService::companyAnswer(const RegionMatch& match, const Page& page,
                                                 const std::string& host) const {
    const std::vector<const Business*> businesses = businessesFor(match);
    const Region* region = match.region();
    const GeoPoint centre = region ? region->position : data.cityCentre();
    XmlAnswer xml;
    xml.open("MPS");
    xml.open("HEADER");
    xml.field("use", QStringLiteral("company"));
    xml.field("total_company", long(businesses.size()));
    // Names the region's path, or the city when no region was matched.
    xml.field("location_query", region ? data.regionPath(*region) : data.cityName());
    xml.close();
    xml.open("RES");
    xml.open("COMPANY");
    const auto [begin, end] = pageRange(page, businesses.size());
    for (size_t i = begin; i < end; ++i) {
        const Business& business = *businesses[i];
        xml.open("company");
        xml.field("cname", business.name);
        xml.field("telephone", business.telephone);
        xml.field("homepage1", business.homepage);
        xml.field("address", data.address(business));
        xml.field("distance", distanceText(metresBetween(centre, business.position)));
        xml.field("rating", long(business.rating));
        // The URL is built from the host the request came in on, so the client fetches thumbnails
        // from the same server.
        xml.field("thumbnail_image", QStringLiteral("http://%1/thumb/%2.jpg")
                                         .arg(QString::fromStdString(host))
                                         .arg(business.id));
        xml.field("comment", business.comment);
        xml.field("category_dname_path", business.category);
        xml.field("wgsx", business.position.longitude, 6);
        xml.field("wgsy", business.position.latitude, 6);
        xml.close();
    }
    xml.close();
    xml.close();
    xml.close();
    return xml.reply();
}
