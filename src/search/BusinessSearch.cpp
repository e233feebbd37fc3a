/*
 * Builds request URLs for the business search service, downloads each answer page over the same
 * result file, and parses that file with tinyxml2 into PoiRecords. The expected order is search or
 * fetchPage, then readTotal, which also records whether the answer lists companies or regions,
 * then readPage, which reads according to that recorded kind. Static helpers place the map around
 * the results and do the arithmetic for ten-record pages.
 */
#include "search/BusinessSearch.h"

#include "app/Utf8.h"
#include "app/XmlText.h"
#include "map/Geodesy.h"
#include "net/HttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <QFile>
#include <algorithm>
#include <tinyxml2.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {
constexpr int LastFitPower = 15; // 2^15 metres per pixel is zoom level 0

QString serviceUrl(const QString& pathAndQuery) {
    return QLatin1String("http://") +
           ServiceHosts::host(QLatin1String(BusinessSearch::ServiceName)) + pathAndQuery;
}

// The query goes into the URL as it is, except the characters that would end its value early or
// change it on the way ("H&M" must not become "H"); the server decodes them back.
QString queryValue(const QString& query) {
    // Example: "H&M+%" becomes "H%26M%2B%25"; every other character, spaces and Hangul included,
    // is copied unchanged.
    QString value;
    value.reserve(query.size());
    for (const QChar c : query) {
        if (c == u'%' || c == u'&' || c == u'#' || c == u'+')
            value += QString::asprintf("%%%02X", c.unicode());
        else
            value += c;
    }
    return value;
}

bool loadAnswer(XMLDocument& document) {
    // encodeName turns the path into the local file-system encoding that tinyxml2's char-based
    // LoadFile expects.
    const QByteArray path = QFile::encodeName(BusinessSearch::resultFilePath());
    return document.LoadFile(path.constData()) == tinyxml2::XML_SUCCESS;
}

QString field(const XMLNode* record, const char* name) {
    return elementText(findElement(record, {name}));
}

void readCompany(const XMLNode* node, PoiRecord& record) {
    record.name = field(node, "cname");
    record.telephone = field(node, "telephone");
    record.homepage = field(node, "homepage1");
    record.address = field(node, "address");
    record.distance = field(node, "distance");
    record.rating = leadingInteger(field(node, "rating"));
    record.thumbnailUrl = field(node, "thumbnail_image");
    record.comment = field(node, "comment");
    record.category = field(node, "category_dname_path");
}

void readRegion(const XMLNode* node, PoiRecord& record) {
    record.name = field(node, "pname");
    record.address = field(node, "region_name_path");
}

// Every field is set, so nothing of an earlier page survives in a reused record.
void readRecord(const XMLNode* node, ResultKind kind, const QString& locationQuery, int index,
                PoiRecord& record) {
    record = PoiRecord();
    record.index = index;
    record.locationQuery = locationQuery;
    record.longitude = leadingNumber(field(node, "wgsx"));
    record.latitude = leadingNumber(field(node, "wgsy"));
    if (kind == ResultKind::Company)
        readCompany(node, record);
    else
        readRegion(node, record);
}

int regionTotal(const XMLElement* mps) {
    const XMLElement* region = findElement(mps, {"RES", "REGION"});
    const tinyxml2::XMLAttribute* first = region ? region->FirstAttribute() : nullptr;
    // The region total is taken from the first attribute of REGION, whatever its name; a missing
    // element or attribute gives 0.
    return first ? leadingInteger(Utf8Decode(first->Value())) : 0;
}
} // namespace

QString BusinessSearch::firstPageUrl(const QString& query) {
    // The first page carries no output or cb parameter; pageUrl adds output=xml and the 1-based
    // start as cb.
    return serviceUrl(QLatin1String("/search/distribution?p=") + queryValue(query) +
                      QLatin1String("&appid=qzv&cn=10"));
}

QString BusinessSearch::pageUrl(const QString& query, int start) {
    return serviceUrl(QLatin1String("/search/distribution?p=") + queryValue(query) +
                      QLatin1String("&appid=qzv&output=xml&cn=10&cb=") + QString::number(start));
}

QString BusinessSearch::resultFilePath() {
    return DataDirectory::filePath(QLatin1String(ResultFileName));
}

bool BusinessSearch::search(const QString& query) {
    // Both downloads write the single result file, so readTotal and readPage read the latest
    // downloaded answer.
    return HttpClient::DownloadToFile(firstPageUrl(query), resultFilePath(),
                                      HttpClient::AnswerKind::XmlAnswer) == HttpClient::Ok;
}

bool BusinessSearch::fetchPage(const QString& query, int start) {
    return HttpClient::DownloadToFile(pageUrl(query, start), resultFilePath(),
                                      HttpClient::AnswerKind::XmlAnswer) == HttpClient::Ok;
}

int BusinessSearch::readTotal() {
    XMLDocument document;
    if (!loadAnswer(document))
        return 0;
    const XMLElement* mps = findElement(&document, {"MPS"});
    const XMLElement* use = findElement(mps, {"HEADER", "use"});
    if (!use)
        return 0;
    const QString kindText = elementText(use);
    // A use value other than company or region leaves kind unchanged and the total at 0.
    int total = 0;
    if (kindText == QLatin1String("company")) {
        kind = ResultKind::Company;
        total = leadingInteger(elementText(findElement(mps, {"HEADER", "total_company"})));
    } else if (kindText == QLatin1String("region")) {
        kind = ResultKind::Region;
        total = regionTotal(mps);
    }
    // A negative total would make the caller size its page negatively.
    return std::max(total, 0);
}

void BusinessSearch::readPage(PoiRecord* records, int count) const {
    XMLDocument document;
    if (count <= 0 || !loadAnswer(document))
        return;
    const XMLElement* mps = findElement(&document, {"MPS"});
    const XMLElement* header = findElement(mps, {"HEADER"});
    if (!header)
        return;
    QString locationQuery;
    const XMLElement* list = nullptr;
    // The branch follows the kind set by the last readTotal; region answers take no location
    // query, so their records' locationQuery stays empty.
    if (kind == ResultKind::Company) {
        if (leadingInteger(elementText(findElement(header, {"total_company"}))) == 0)
            return;
        locationQuery = elementText(findElement(header, {"location_query"}));
        list = findElement(mps, {"RES", "COMPANY"});
    } else {
        list = findElement(mps, {"RES", "REGION"});
    }
    int filled = 0;
    for (const XMLNode* node = list ? list->FirstChild() : nullptr; node && filled < count;
         node = node->NextSibling()) {
        // index is the position within this page, 1 to count, not within the whole result.
        readRecord(node, kind, locationQuery, filled + 1, records[filled]);
        ++filled;
    }
}

int BusinessSearch::FitResults(const PoiRecord* records, int n, double& centreLongitude,
                               double& centreLatitude, int w, int h) {
    // With no records the centre outputs are left unchanged.
    if (n < 1)
        return WidestFit;
    double minLongitude = records[0].longitude;
    double maxLongitude = minLongitude;
    double minLatitude = records[0].latitude;
    double maxLatitude = minLatitude;
    for (int i = 1; i < n; ++i) {
        const PoiRecord& r = records[i];
        if (r.longitude == 0.0 || r.latitude == 0.0)
            continue;
        if (r.longitude < minLongitude)
            minLongitude = r.longitude;
        else if (r.longitude > maxLongitude)
            maxLongitude = r.longitude;
        if (r.latitude < minLatitude)
            minLatitude = r.latitude;
        else if (r.latitude > maxLatitude)
            maxLatitude = r.latitude;
    }
    centreLongitude = (minLongitude + maxLongitude) * 0.5;
    centreLatitude = (minLatitude + maxLatitude) * 0.5;
    // The extents are measured through the centre: east-west along the centre latitude,
    // north-south along the centre longitude.
    const double eastWest =
        GreatCircleDistance(centreLatitude, centreLatitude, minLongitude, maxLongitude);
    const double northSouth =
        GreatCircleDistance(minLatitude, maxLatitude, centreLongitude, centreLongitude);
    // Finds the smallest power g at which both extents fit the canvas less a 10-pixel margin at g
    // metres per pixel. Example: 3000 m by 2000 m on a 480 by 800 canvas fails for g = 1, 2 and 4
    // (4 × 470 = 1880), then passes at g = 8 (3760 and 6320), so 4 is returned.
    for (int k = 0; k <= LastFitPower; ++k) {
        const int g = 1 << k;
        if (eastWest < static_cast<double>(w - 10) * g &&
            northSouth < static_cast<double>(h - 10) * g)
            return k + 1;
    }
    return WidestFit;
}

int BusinessSearch::pageRecordCount(int total, int start) {
    // Counting in long long keeps a total near INT_MAX from overflowing. Example: total 23 and
    // start 21 give 3; start 31 gives -7, clamped to 0; total 50 and start 11 give 40, clamped to
    // 10.
    const long long rest = static_cast<long long>(total) - start + 1;
    return static_cast<int>(std::clamp<long long>(rest, 0, PageSize));
}
