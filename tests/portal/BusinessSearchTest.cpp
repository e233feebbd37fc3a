// The business search of the embedded portal: company and region answers, paging with cb,
// fields as the search client reads them, queries in CP949 raw or percent-encoded.
#include "PortalTestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// The first page is requested without output or cb, and later pages with output=xml and cb set to
// the start index, so both forms are exercised. For start 11 the target ends in "&cn=10&cb=11".
std::string searchTarget(const std::string& encodedQuery, int start) {
    if (start == 1)
        return "/search/distribution?p=" + encodedQuery + "&appid=qzv&cn=10";
    return "/search/distribution?p=" + encodedQuery +
           "&appid=qzv&output=xml&cn=10&cb=" + std::to_string(start);
}

// The query is CP949-encoded and percent-escaped before it goes into the target.
XmlReply search(const QString& query, int start = 1) {
    return XmlReply(portalGet(searchTarget(cp949Percent(query), start)).body);
}

// The records of a list element: every child node, as the client counts them.
std::vector<const tinyxml2::XMLElement*> records(const XmlReply& xml, const char* list) {
    // Every child node is kept, including text or comment nodes, which become null entries. A
    // missing list yields an empty vector.
    std::vector<const tinyxml2::XMLElement*> found;
    const tinyxml2::XMLElement* parent = xml.at(list);
    for (const tinyxml2::XMLNode* node = parent ? parent->FirstChild() : nullptr; node;
         node = node->NextSibling())
        found.push_back(node->ToElement());
    return found;
}

// A null record, a missing child and an element without text all give a null string.
QString field(const tinyxml2::XMLElement* record, const char* name) {
    const tinyxml2::XMLElement* element = record ? record->FirstChildElement(name) : nullptr;
    return element && element->GetText() ? QString::fromUtf8(element->GetText()) : QString();
}

// A missing or non-numeric total reads as 0.
int companyTotal(const XmlReply& xml) {
    return xml.text("MPS/HEADER/total_company").toInt();
}
} // namespace

TEST(BusinessSearch, CompanyAnswerCarriesEveryFieldTheClientReads) {
    const XmlReply xml = search(QStringLiteral("강남구커피"));
    ASSERT_TRUE(xml.isValid());
    EXPECT_EQ(xml.text("MPS/HEADER/use"), QStringLiteral("company"));
    EXPECT_EQ(xml.text("MPS/HEADER/location_query"), QStringLiteral("서울특별시 강남구"));
    const auto list = records(xml, "MPS/RES/COMPANY");
    ASSERT_FALSE(list.empty());
    // cn=10 caps a page at ten records, with fewer only when the total is smaller.
    ASSERT_EQ(int(list.size()), std::min(10, companyTotal(xml)));
    for (const tinyxml2::XMLElement* record : list) {
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(field(record, "cname").isEmpty());
        EXPECT_TRUE(field(record, "telephone").startsWith(QStringLiteral("02-")));
        EXPECT_TRUE(field(record, "address").startsWith(QStringLiteral("서울특별시 강남구 ")));
        EXPECT_TRUE(field(record, "category_dname_path").contains(QStringLiteral("커피")) ||
                    field(record, "cname").contains(QStringLiteral("커피")));
        const int rating = field(record, "rating").toInt();
        EXPECT_TRUE(rating >= 0 && rating <= 5);
        // Both coordinates must lie within 0.05 degrees of one fixed point, matching the single
        // county every address starts with.
        EXPECT_NEAR(field(record, "wgsx").toDouble(), 127.04, 0.05);
        EXPECT_NEAR(field(record, "wgsy").toDouble(), 37.50, 0.05);
        // Distances are one to three digits of metres, or kilometres with one decimal, e.g. "850m"
        // or "1.2km". "1200m" fails.
        EXPECT_TRUE(
            field(record, "distance")
                .contains(QRegularExpression(QStringLiteral("^([0-9]{1,3}m|[0-9]+\\.[0-9]km)$"))))
            << qPrintable(field(record, "distance"));
        EXPECT_TRUE(field(record, "thumbnail_image").startsWith(QStringLiteral("http://")));
        // Only presence is required here; their text may be empty.
        EXPECT_NE(record->FirstChildElement("homepage1"), nullptr);
        EXPECT_NE(record->FirstChildElement("comment"), nullptr);
    }
}

TEST(BusinessSearch, PagesFollowTheStartIndexWithoutGapsOrRepeats) {
    for (const char* text : {"커피", "강남구", "치과", "서울"}) {
        SCOPED_TRACE(text);
        const QString query = QString::fromUtf8(text);
        const XmlReply first = search(query);
        const bool region = first.text("MPS/HEADER/use") == QLatin1String("region");
        const char* list = region ? "MPS/RES/REGION" : "MPS/RES/COMPANY";
        // A region answer gives its total as the first attribute of the REGION list, and a company
        // answer gives it in the header.
        const int total =
            region ? first.at(list)->FirstAttribute()->IntValue() : companyTotal(first);
        ASSERT_GT(total, 0);
        QSet<QString> seen;
        // Pages step by ten: a total of 25 gives starts 1, 11 and 21 with 10, 10 and 5 entries.
        for (int start = 1; start <= total; start += 10) {
            const XmlReply page = start == 1 ? search(query) : search(query, start);
            const auto entries = records(page, list);
            ASSERT_EQ(int(entries.size()), std::min(10, total - start + 1)) << "start " << start;
            for (const tinyxml2::XMLElement* record : entries)
                seen.insert(field(record, region ? "pname" : "cname") +
                            field(record, region ? "region_name_path" : "address"));
        }
        // Keys are name plus address or path, so the set reaches the total only if no record
        // repeats across pages and none is missing.
        EXPECT_EQ(seen.size(), total);
        // A start just past the last record must give an empty list.
        EXPECT_TRUE(records(search(query, total + 1), list).empty());
    }
}

TEST(BusinessSearch, ARegionNameGivesARegionAnswerWithItsTotalFirst) {
    const struct {
        const char* query;
        int total;
        const char* name;
        const char* path;
    } rows[] = {{"강남구", 1, "강남구", "서울특별시 강남구"},
                {"역삼동", 1, "역삼동", "서울특별시 강남구 역삼동"},
                {"서울시강남구역삼동", 1, "역삼동", "서울특별시 강남구 역삼동"},
                {"서울", 25, "종로구", "서울특별시 종로구"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        const XmlReply xml = search(QString::fromUtf8(row.query));
        EXPECT_EQ(xml.text("MPS/HEADER/use"), QStringLiteral("region"));
        const tinyxml2::XMLElement* list = xml.at("MPS/RES/REGION");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->FirstAttribute(), nullptr);
        // The count is read from the list element's first attribute, so the total attribute must
        // come first.
        EXPECT_EQ(list->FirstAttribute()->IntValue(), row.total);
        const auto entries = records(xml, "MPS/RES/REGION");
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(field(entries[0], "pname"), QString::fromUtf8(row.name));
        EXPECT_EQ(field(entries[0], "region_name_path"), QString::fromUtf8(row.path));
        // These are loose bounds that a zero or a swapped pair of coordinates would fail.
        EXPECT_GT(field(entries[0], "wgsy").toDouble(), 37.4);
        EXPECT_GT(field(entries[0], "wgsx").toDouble(), 126.7);
    }
}

namespace {
// Turns a distance string into metres: "1.2km" gives 1200 and "850m" gives 850.
double metresOf(const QString& distance) {
    if (distance.endsWith(QLatin1String("km")))
        return distance.chopped(2).toDouble() * 1000;
    return distance.chopped(1).toDouble();
}
} // namespace

TEST(BusinessSearch, ResultsComeNearestFirstWideningBeyondTheNamedPlace) {
    // 내곡동 is small and at the edge of the city: most kinds are only found farther away.
    for (const char* words : {"호텔", "주유소", "은행", "피자", "서점"}) {
        SCOPED_TRACE(words);
        const XmlReply xml = search(QStringLiteral("내곡동") + QString::fromUtf8(words));
        EXPECT_EQ(xml.text("MPS/HEADER/location_query"),
                  QStringLiteral("서울특별시 서초구 내곡동"));
        const auto list = records(xml, "MPS/RES/COMPANY");
        ASSERT_FALSE(list.empty());
        double previous = 0;
        for (const tinyxml2::XMLElement* record : list) {
            const double metres = metresOf(field(record, "distance"));
            // Order is checked with 100 metres of slack. After "1.2km", "1150m" passes since 1250
            // >= 1200, but "1050m" fails.
            EXPECT_GE(metres + 100, previous) << qPrintable(field(record, "distance"));
            previous = metres;
        }
    }
}

TEST(BusinessSearch, UnknownWordsGiveACompanyAnswerWithNoResults) {
    const XmlReply xml = search(QStringLiteral("우주정거장"));
    EXPECT_EQ(xml.text("MPS/HEADER/use"), QStringLiteral("company"));
    EXPECT_EQ(companyTotal(xml), 0);
    EXPECT_TRUE(records(xml, "MPS/RES/COMPANY").empty());
}

TEST(BusinessSearch, RawAndPercentEncodedQueriesGiveTheSameAnswer) {
    for (const char* text : {"강남구커피", "종로구", "마포구서교동피자", "똠양꿍"}) {
        SCOPED_TRACE(text);
        const QString query = QString::fromUtf8(text);
        // Start 11 uses the paged target. The raw CP949 bytes and their percent-escaped form must
        // produce identical bodies.
        const RawHttpResponse raw = portalGet(searchTarget(cp949Raw(query), 11));
        const RawHttpResponse encoded = portalGet(searchTarget(cp949Percent(query), 11));
        EXPECT_EQ(raw.status, 200);
        EXPECT_EQ(raw.body, encoded.body);
        // Read back as the text asked for, in UTF-8.
        EXPECT_NE(raw.body.find("<use>"), std::string::npos);
    }
}

TEST(BusinessSearch, AnswersAreNeverCompressedForAClientThatCannotDecode) {
    const RawHttpResponse response =
        portalGet(searchTarget(cp949Percent(QStringLiteral("커피")), 1));
    EXPECT_EQ(response.header.find("Content-Encoding"), std::string::npos);
    // The body must open with the XML declaration, not with compressed bytes.
    EXPECT_EQ(response.body.compare(0, 5, "<?xml"), 0);
}

TEST(Thumbnails, EveryResultsThumbnailIsASmallJpeg) {
    const XmlReply xml = search(QStringLiteral("치과"));
    const auto list = records(xml, "MPS/RES/COMPANY");
    ASSERT_FALSE(list.empty());
    for (const tinyxml2::XMLElement* record : list) {
        const QString url = field(record, "thumbnail_image");
        // Thumbnail URLs must name this portal's host and port, so the path after the prefix can
        // be fetched from it.
        const QString prefix = QStringLiteral("http://") + sharedPortal().hostAndPort();
        ASSERT_TRUE(url.startsWith(prefix)) << qPrintable(url);
        const RawHttpResponse response = portalGet(url.mid(prefix.size()).toStdString());
        ASSERT_EQ(response.status, 200);
        EXPECT_TRUE(response.hasHeader("Content-Type: image/jpeg"));
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(response.body.data()),
                                              int(response.body.size()), "JPEG");
        // Each thumbnail must decode as JPEG at 80 by 60 pixels.
        EXPECT_EQ(image.size(), QSize(80, 60));
    }
    // An unknown thumbnail path gives 404.
    EXPECT_EQ(portalGet("/thumb/99999.jpg").status, 404);
}
