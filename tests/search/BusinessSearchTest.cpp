/*
 * Tests BusinessSearch with no network. Answers are written straight into the result file under a
 * TestHome and read back, and the static URL builders, paging helpers and FitResults are checked
 * on their own. fixture loads stored answers from the fixture directory, and companyAnswer builds
 * a minimal company answer with a chosen total and item count. readFirstPage repeats the map
 * page's first read: readTotal before readPage. readTotal sets the kind that resultKind reports
 * and that later readPage calls reuse.
 */
#include "search/BusinessSearch.h"

#include "map/Geodesy.h"
#include "platform/ServiceHosts.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORVINA_FIXTURE_DIR "/search/") + QLatin1String(name));
    // A fixture that cannot be opened yields an empty answer, which reads as zero results rather
    // than an open error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// A company answer announcing total businesses and listing count of them.
QByteArray companyAnswer(int total, int count) {
    // Each generated ITEM holds only cname, so the paging test can count records by their index
    // alone.
    QByteArray xml = "<MPS><HEADER><use>company</use><total_company>" + QByteArray::number(total) +
                     "</total_company><location_query>q</location_query></HEADER><RES><COMPANY>";
    for (int i = 0; i < count; ++i)
        xml += "<ITEM><cname>c" + QByteArray::number(i) + "</cname></ITEM>";
    return xml + "</COMPANY></RES></MPS>";
}

class BusinessSearchFile : public ::testing::Test {
protected:
    // Reads an answer as the map page does for a first page: total, then min(T, 10) records.
    int readFirstPage(const QByteArray& answer, PoiRecord* records) {
        home.write(BusinessSearch::ResultFileName, answer);
        const int total = search.readTotal();
        // The first page reads at most PageSize records: a total of 25 reads 10, a total of 3
        // reads 3.
        search.readPage(records, std::min(total, BusinessSearch::PageSize));
        return total;
    }

    TestHome home;
    BusinessSearch search;
};
} // namespace

TEST(BusinessSearchUrl, FirstAndLaterPages) {
    // Sets the host that both URL builders put in front of the path.
    ServiceHosts::useDefault("127.0.0.1:8080");
    // The first-page URL carries only p, appid and cn; a later page adds output=xml and cb set to
    // the 1-based start, here 21. The query's leading space is kept as is.
    EXPECT_EQ(BusinessSearch::firstPageUrl(u8("강남커피")),
              u8("http://127.0.0.1:8080/search/distribution?p=강남커피&appid=qzv&cn=10"));
    EXPECT_EQ(
        BusinessSearch::pageUrl(u8(" a b"), 21),
        u8("http://127.0.0.1:8080/search/distribution?p= a b&appid=qzv&output=xml&cn=10&cb=21"));
}

TEST(BusinessSearchUrl, CharactersThatWouldCutTheQueryAreEscaped) {
    ServiceHosts::useDefault("portal");
    // &, #, + and % would end or change the p parameter, so they become %26, %23, %2B and %25; the
    // Korean text stays as it is in the QString URL.
    EXPECT_EQ(BusinessSearch::firstPageUrl(u8("H&M#2+커피100%")),
              u8("http://portal/search/distribution?p=H%26M%232%2B커피100%25&appid=qzv&cn=10"));
    // = and ; leave the p parameter whole and pass through unescaped.
    EXPECT_EQ(BusinessSearch::pageUrl("a=b;c", 11),
              "http://portal/search/distribution?p=a=b;c&appid=qzv&output=xml&cn=10&cb=11");
}

TEST_F(BusinessSearchFile, CompanyAnswer) {
    PoiRecord records[10];
    // company.xml announces 25 businesses, so readFirstPage reads 10 slots while the answer holds
    // three.
    EXPECT_EQ(readFirstPage(fixture("company.xml"), records), 25);
    EXPECT_EQ(search.resultKind(), ResultKind::Company);

    const PoiRecord& first = records[0];
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.locationQuery, u8("서울특별시 강남구"));
    EXPECT_EQ(first.name, u8("강남 커피 & 빵"));
    EXPECT_DOUBLE_EQ(first.longitude, 127.0276);
    EXPECT_DOUBLE_EQ(first.latitude, 37.4979);
    EXPECT_EQ(first.telephone, "02-555-0101");
    EXPECT_EQ(first.homepage, "http://coffee.example/");
    EXPECT_EQ(first.address, u8("서울특별시 강남구 역삼동 123-4"));
    EXPECT_EQ(first.distance, "1.2km");
    EXPECT_EQ(first.rating, 4);
    EXPECT_EQ(first.thumbnailUrl, "http://img.example/t1.jpg");
    EXPECT_EQ(first.comment, u8("조용한 카페"));
    EXPECT_EQ(first.category, u8("음식점 > 카페"));
    // distanceLabel is never filled from a company answer.
    EXPECT_EQ(first.distanceLabel, "");

    // Fields in any order, the first of a name counts, numbers read from their leading part.
    const PoiRecord& second = records[1];
    EXPECT_EQ(second.index, 2);
    EXPECT_EQ(second.locationQuery, first.locationQuery);
    EXPECT_EQ(second.name, u8("역삼 분식"));
    EXPECT_DOUBLE_EQ(second.latitude, 37.5006);
    EXPECT_DOUBLE_EQ(second.longitude, 127.0364);
    EXPECT_EQ(second.rating, 3);
    EXPECT_EQ(second.telephone, "");

    // A business without wgsx / wgsy.
    EXPECT_EQ(records[2].index, 3);
    EXPECT_EQ(records[2].name, u8("위치 없는 가게"));
    // A missing position reads as 0.0, which FitResults treats as no position for any record after
    // the first.
    EXPECT_EQ(records[2].longitude, 0.0);
    EXPECT_EQ(records[2].latitude, 0.0);
    // The answer holds three of the ten asked for: the rest stay as they were.
    EXPECT_EQ(records[3].index, 0);
}

TEST_F(BusinessSearchFile, RegionAnswerFillsOnlyNameAddressAndPosition) {
    PoiRecord records[10];
    // The preset values show that a region record clears every field the answer does not give,
    // instead of leaving the values from an earlier read.
    records[0].telephone = "left over";
    records[0].rating = 9;
    records[0].distanceLabel = "300m";
    records[0].locationQuery = "old";
    EXPECT_EQ(readFirstPage(fixture("region.xml"), records), 2);
    EXPECT_EQ(search.resultKind(), ResultKind::Region);
    for (int i = 0; i < 2; ++i) {
        const PoiRecord& r = records[i];
        EXPECT_EQ(r.index, i + 1);
        EXPECT_EQ(r.locationQuery, "");
        EXPECT_EQ(r.telephone, "");
        EXPECT_EQ(r.homepage, "");
        EXPECT_EQ(r.distance, "");
        EXPECT_EQ(r.distanceLabel, "");
        EXPECT_EQ(r.thumbnailUrl, "");
        EXPECT_EQ(r.comment, "");
        EXPECT_EQ(r.category, "");
        EXPECT_EQ(r.rating, 0);
    }
    EXPECT_EQ(records[0].name, u8("역삼동"));
    EXPECT_EQ(records[0].address, u8("서울특별시 강남구 역삼동"));
    EXPECT_DOUBLE_EQ(records[1].longitude, 127.0331);
    EXPECT_DOUBLE_EQ(records[1].latitude, 37.4955);
}

TEST_F(BusinessSearchFile, AnswersWithoutResults) {
    // No use element, a different use value, a non-XML page and an answer without records each
    // give a total of 0. readFirstPage then asks readPage for no records, so records stay
    // untouched.
    const char* files[] = {"no-use.xml", "other-kind.xml", "not-xml.html", "no-results.xml"};
    for (const char* name : files) {
        PoiRecord records[10];
        records[0].name = "untouched";
        EXPECT_EQ(readFirstPage(fixture(name), records), 0) << name;
        EXPECT_EQ(records[0].name, "untouched") << name;
        EXPECT_EQ(records[0].index, 0) << name;
    }
}

// Here readPage is asked for 10 records directly, so it must itself fill nothing when the answer
// has no records.
TEST_F(BusinessSearchFile, PageOfAnAnswerWithoutRecordsFillsNothing) {
    const char* files[] = {"no-results.xml", "not-xml.html"};
    for (const char* name : files) {
        PoiRecord records[10];
        home.write(BusinessSearch::ResultFileName, fixture(name));
        search.readPage(records, 10);
        EXPECT_EQ(records[0].index, 0) << name;
    }
}

TEST_F(BusinessSearchFile, TotalsFromOddHeaders) {
    // A missing or negative total reads as 0, and " 31 shops" reads 31 from its leading number. A
    // region total comes from REGION's total attribute. use must match exactly, with no capital
    // and no leading space. A header outside MPS and an empty answer both give 0.
    const struct {
        QByteArray answer;
        int total;
    } rows[] = {
        {"<MPS><HEADER><use>company</use></HEADER></MPS>", 0},
        {"<MPS><HEADER><use>company</use><total_company>-4</total_company></HEADER></MPS>", 0},
        {"<MPS><HEADER><use>company</use><total_company> 31 shops</total_company></HEADER></MPS>",
         31},
        {"<MPS><HEADER><use>region</use></HEADER><RES><REGION/></RES></MPS>", 0},
        {"<MPS><HEADER><use>region</use></HEADER></MPS>", 0},
        {"<MPS><HEADER><use>region</use></HEADER><RES><REGION total=\"7\"/></RES></MPS>", 7},
        {"<MPS><HEADER><use>Company</use><total_company>3</total_company></HEADER></MPS>", 0},
        {"<MPS><HEADER><use> company</use><total_company>3</total_company></HEADER></MPS>", 0},
        {"<HEADER><use>company</use><total_company>3</total_company></HEADER>", 0},
        {"", 0},
    };
    for (const auto& row : rows) {
        home.write(BusinessSearch::ResultFileName, row.answer);
        EXPECT_EQ(search.readTotal(), row.total) << row.answer.constData();
    }
}

TEST_F(BusinessSearchFile, MissingFileHasNoResults) {
    PoiRecord records[1];
    // Nothing was written, so there is no result file: the total is 0 and readPage leaves the
    // record as it was.
    EXPECT_EQ(search.readTotal(), 0);
    search.readPage(records, 1);
    EXPECT_EQ(records[0].index, 0);
}

TEST_F(BusinessSearchFile, FewerRecordsThanAnnounced) {
    PoiRecord records[10];
    records[2].name = "earlier page";
    // The answer announces 10 but holds two records, so the third slot keeps what an earlier page
    // left; callers must rely on the indices, not the total.
    EXPECT_EQ(readFirstPage(fixture("fewer-than-announced.xml"), records), 10);
    EXPECT_EQ(records[0].name, u8("첫째"));
    EXPECT_EQ(records[1].name, u8("둘째"));
    EXPECT_EQ(records[1].index, 2);
    EXPECT_EQ(records[2].name, "earlier page");
}

TEST_F(BusinessSearchFile, EmptyElementsGiveEmptyTextAndZero) {
    PoiRecord records[1];
    records[0].name = "old";
    records[0].rating = 5;
    records[0].longitude = 127.0;
    // Empty elements replace the preset values: text becomes empty and numbers 0.
    EXPECT_EQ(readFirstPage(fixture("empty-elements.xml"), records), 1);
    const PoiRecord& r = records[0];
    EXPECT_EQ(r.index, 1);
    for (const QString* text : {&r.locationQuery, &r.name, &r.telephone, &r.homepage, &r.distance,
                                &r.address, &r.thumbnailUrl, &r.comment, &r.category})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(r.rating, 0);
    EXPECT_EQ(r.longitude, 0.0);
    EXPECT_EQ(r.latitude, 0.0);
}

TEST_F(BusinessSearchFile, LaterPageReusesTheKindOfTheFirstPage) {
    PoiRecord records[10];
    readFirstPage(fixture("region.xml"), records);
    // A later page is read without readTotal; the kind stays region.
    home.write(BusinessSearch::ResultFileName, fixture("region.xml"));
    // Record 0 is reset so the check below proves readPage filled it again.
    records[0] = PoiRecord();
    search.readPage(records, 10);
    EXPECT_EQ(records[0].name, u8("역삼동"));
    EXPECT_EQ(records[1].index, 2);
}

TEST_F(BusinessSearchFile, RecordNodesAreCountedInDocumentOrder) {
    PoiRecord records[3];
    // Every child node of COMPANY takes a slot in document order, including the comment: it
    // becomes index 2 with an empty name, and B becomes index 3.
    home.write(BusinessSearch::ResultFileName,
               "<MPS><HEADER><use>company</use><total_company>3</total_company></HEADER>"
               "<RES><COMPANY><A><cname>a</cname></A><!-- note --><B><cname>b</cname></B>"
               "</COMPANY></RES></MPS>");
    ASSERT_EQ(search.readTotal(), 3);
    search.readPage(records, 3);
    EXPECT_EQ(records[0].name, "a");
    EXPECT_EQ(records[1].index, 2);
    EXPECT_EQ(records[1].name, "");
    EXPECT_EQ(records[2].name, "b");
    EXPECT_EQ(records[2].index, 3);
}

// The map page's paging: pages start at 1, 11, 21, ... and the last one holds the rest.
TEST_F(BusinessSearchFile, PagingThroughTheTotal) {
    // The page sizes follow from pageRecordCount: a total of 25 gives 10 at start 1, 10 at 11 and
    // 25 - 21 + 1 = 5 at 21; a total of 11 gives 10, then 1.
    const struct {
        int total;
        std::vector<int> pageSizes;
    } rows[] = {{10, {10}}, {11, {10, 1}}, {25, {10, 10, 5}}, {3, {3}}};
    for (const auto& row : rows) {
        std::vector<int> sizes;
        int start = 1;
        while (true) {
            const int count = BusinessSearch::pageRecordCount(row.total, start);
            PoiRecord records[10];
            // Each page's answer holds exactly count items, so the filled run should equal count.
            home.write(BusinessSearch::ResultFileName, companyAnswer(row.total, count));
            ASSERT_EQ(search.readTotal(), row.total);
            search.readPage(records, count);
            int filled = 0;
            while (filled < 10 && records[filled].index == filled + 1)
                ++filled;
            sizes.push_back(filled);
            // There is a previous page for every start after 1.
            EXPECT_EQ(BusinessSearch::hasPreviousPage(start), start > 1);
            if (!BusinessSearch::hasNextPage(row.total, start))
                break;
            start += BusinessSearch::PageSize;
        }
        EXPECT_EQ(sizes, row.pageSizes) << "total " << row.total;
    }
}

TEST(BusinessSearchFit, ViewForAPageOfResults) {
    PoiRecord one[2];
    one[0].longitude = one[1].longitude = 127.0;
    one[0].latitude = one[1].latitude = 37.5;
    double lon = 0, lat = 0;
    // Two records at one point give level 1, and the centre is that point.
    EXPECT_EQ(BusinessSearch::FitResults(one, 2, lon, lat, 240, 320), 1);
    EXPECT_DOUBLE_EQ(lon, 127.0);
    EXPECT_DOUBLE_EQ(lat, 37.5);

    // Two results about 1000 m apart east-west in a 240-pixel view: 8 metres per pixel.
    PoiRecord pair[2];
    pair[0].latitude = pair[1].latitude = 37.5;
    pair[0].longitude = 127.0;
    pair[1].longitude = 127.0113;
    // The arguments are passed as latitude, latitude, longitude, longitude; 0.0113 degrees of
    // longitude at 37.5 north spans about a kilometre.
    const double span = GreatCircleDistance(37.5, 37.5, 127.0, 127.0113);
    ASSERT_GT(span, 980.0);
    ASSERT_LT(span, 1020.0);
    EXPECT_EQ(BusinessSearch::FitResults(pair, 2, lon, lat, 240, 320), 4);
    // The centre is the midpoint of the box: (127.0 + 127.0113) / 2 = 127.00565.
    EXPECT_DOUBLE_EQ(lon, 127.00565);
    // The same pair north-south limits by the height instead.
    pair[1].longitude = 127.0;
    pair[1].latitude = 37.509;
    // A 2000-pixel width leaves the height as the only limit: 240 pixels give level 4, and 1100
    // pixels give level 1.
    EXPECT_EQ(BusinessSearch::FitResults(pair, 2, lon, lat, 2000, 240), 4);
    EXPECT_EQ(BusinessSearch::FitResults(pair, 2, lon, lat, 2000, 1100), 1);
}

TEST(BusinessSearchFit, RecordsAtZeroAfterTheFirstAreLeftOut) {
    PoiRecord records[3];
    records[0].longitude = 127.0;
    records[0].latitude = 37.5;
    records[1].longitude = 0.0; // no position
    records[1].latitude = 37.0;
    records[2].longitude = 127.02;
    records[2].latitude = 0.0;
    double lon = 0, lat = 0;
    // Records 1 and 2 each have a zero coordinate and are left out, so the box shrinks to record 0
    // alone.
    EXPECT_EQ(BusinessSearch::FitResults(records, 3, lon, lat, 240, 320), 1);
    EXPECT_DOUBLE_EQ(lon, 127.0);
    EXPECT_DOUBLE_EQ(lat, 37.5);

    // The first record counts even at 0, 0: the box then spans half the globe.
    records[0].longitude = records[0].latitude = 0.0;
    records[1].longitude = 127.0;
    records[1].latitude = 37.5;
    EXPECT_EQ(BusinessSearch::FitResults(records, 2, lon, lat, 240, 320),
              BusinessSearch::WidestFit);
    // The centre is the midpoint of 0 and the record: (0 + 127) / 2 = 63.5 and (0 + 37.5) / 2 =
    // 18.75.
    EXPECT_DOUBLE_EQ(lon, 63.5);
    EXPECT_DOUBLE_EQ(lat, 18.75);
}

TEST(BusinessSearchFit, ViewsTooSmallOrBoxesTooWideEndAtTheWidestLevel) {
    PoiRecord records[2];
    records[0].longitude = records[1].longitude = 127.0;
    records[0].latitude = records[1].latitude = 37.5;
    double lon = 0, lat = 0;
    const struct { int w, h; } views[] = {{10, 320}, {240, 10}, {0, 0}, {-5, 100}, {11, 11}};
    for (const auto& v : views) {
        const int f = BusinessSearch::FitResults(records, 2, lon, lat, v.w, v.h);
        // A side of 10 pixels or less, including zero and negative sizes, gives WidestFit; 11 by
        // 11 is enough for a single point at level 1.
        EXPECT_EQ(f, v.w > 10 && v.h > 10 ? 1 : BusinessSearch::WidestFit) << v.w << "x" << v.h;
    }
    records[1].longitude = -120.0; // nearly half the globe east-west
    EXPECT_EQ(BusinessSearch::FitResults(records, 2, lon, lat, 240, 320),
              BusinessSearch::WidestFit);
    // 2^15 metres per pixel reaches 15,000 km on a view of 470 pixels.
    records[1].longitude = 0.0;
    records[1].latitude = -10.0;
    records[0].longitude = 10.0;
    records[0].latitude = 10.0;
    // A box of 20 by 20 degrees still fits below the widest level in 480 pixels.
    EXPECT_LT(BusinessSearch::FitResults(records, 2, lon, lat, 480, 480),
              BusinessSearch::WidestFit);
}
