/*
 * Runs BusinessSearch against a live PortalServer. SetUp stops the test when the server did not
 * start, then routes every service to it. Each test runs search, reads the total, and pages with
 * fetchPage and readPage the way the map page does. pageThrough holds the shared loop: search
 * already stored the first page, so later pages come from fetchPage at starts 11, 21 and so on. On
 * each page it counts the records whose index runs 1, 2, 3 without a gap, and across all pages it
 * checks that every name and address pair turns up once. The last test stops the server and checks
 * that a later-page fetch with no service leaves the stored answer as it was.
 */
#include "search/BusinessSearch.h"
#include "search/SearchQuery.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

class BusinessSearchPortal : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test before any search runs, printing the server's error text.
        ASSERT_TRUE(portal.isRunning()) << portal.errorText().toStdString();
        // Must come before any search so every request made in the test reaches this server.
        portal.useForAllServices();
    }

    // Walks every page of the query as the map page does; the size of each page read.
    std::vector<int> pageThrough(const QString& query, ResultKind kind) {
        EXPECT_TRUE(search.search(query));
        const int total = search.readTotal();
        EXPECT_EQ(search.resultKind(), kind);
        std::vector<int> sizes;
        QSet<QString> names;
        // start is 1-based and steps by PageSize; search already stored the page at start 1, so
        // fetchPage is called only from the second page on.
        for (int start = 1;; start += BusinessSearch::PageSize) {
            if (start > 1)
                search.fetchPage(query, start);
            // A fresh array each page means slots readPage does not fill keep the default index,
            // so the gap check below finds the end of the page.
            PoiRecord records[BusinessSearch::PageSize];
            search.readPage(records, BusinessSearch::pageRecordCount(total, start));
            int filled = 0;
            for (const PoiRecord& r : records) {
                // Indices restart at 1 on every page, so the first record whose index breaks the
                // run marks the end of what readPage filled.
                if (r.index != filled + 1)
                    break;
                ++filled;
                EXPECT_FALSE(r.name.isEmpty());
                // Loose bounds showing the position was parsed; a record without a position keeps
                // 0.0 and would fail here.
                EXPECT_GT(r.latitude, 37.0);
                EXPECT_GT(r.longitude, 126.0);
                // Every record on a page must carry the same locationQuery as the first.
                EXPECT_EQ(r.locationQuery, records[0].locationQuery);
                // Name and address together are the key, so two businesses with the same name at
                // different addresses count apart; a record repeated on two pages leaves the set
                // smaller than total.
                names.insert(r.name + r.address);
            }
            sizes.push_back(filled);
            if (!BusinessSearch::hasNextPage(total, start))
                break;
        }
        // A set as large as total means no result was repeated or left out across the pages.
        EXPECT_EQ(names.size(), total) << "every result once";
        return sizes;
    }

    // home is declared first, so it is built before portal and search and destroyed after them.
    TestHome home;
    PortalServer portal;
    BusinessSearch search;
};
} // namespace

TEST_F(BusinessSearchPortal, CompanyAnswerPagedByTen) {
    // With a total over 20 and three pages expected, the pages hold 10, 10 and total minus 20;
    // that needs a total of at most 30.
    const QString query = removeQuerySpaces(u8("약국"));
    ASSERT_TRUE(search.search(query));
    const int total = search.readTotal();
    ASSERT_GT(total, 20) << "the portal's data set has over twenty pharmacies";
    // pageThrough runs search again with the same query; the search above serves only to read the
    // total.
    const std::vector<int> sizes = pageThrough(query, ResultKind::Company);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], 10);
    EXPECT_EQ(sizes[1], 10);
    EXPECT_EQ(sizes[2], total - 20);
}

TEST_F(BusinessSearchPortal, CompanyRecordCarriesEveryField) {
    ASSERT_TRUE(search.search(removeQuerySpaces(u8("종로구 약국"))));
    ASSERT_GT(search.readTotal(), 0);
    PoiRecord records[1];
    search.readPage(records, 1);
    const PoiRecord& r = records[0];
    EXPECT_EQ(r.index, 1);
    EXPECT_TRUE(r.locationQuery.contains(u8("종로구"))) << r.locationQuery.toStdString();
    EXPECT_TRUE(r.address.contains(u8("종로구"))) << r.address.toStdString();
    EXPECT_FALSE(r.telephone.isEmpty());
    EXPECT_FALSE(r.distance.isEmpty());
    EXPECT_TRUE(r.thumbnailUrl.startsWith(QLatin1String("http://")));
    EXPECT_TRUE(r.category.contains(u8("약국")));
    EXPECT_GE(r.rating, 0);
    // A company record is expected to leave distanceLabel empty, even though the answer fills the
    // other fields checked here.
    EXPECT_TRUE(r.distanceLabel.isEmpty());
}

TEST_F(BusinessSearchPortal, RegionAnswerPagedByTen) {
    // Both the region kind and the 10, 10, 5 split come from a query passed without
    // removeQuerySpaces.
    const std::vector<int> sizes = pageThrough(u8("서울"), ResultKind::Region);
    EXPECT_EQ(sizes, (std::vector<int>{10, 10, 5})) << "the twenty-five districts of Seoul";
}

TEST_F(BusinessSearchPortal, PreviousPageReadsTheFirstPageAgain) {
    const QString query = u8("약국");
    ASSERT_TRUE(search.search(query));
    const int total = search.readTotal();
    PoiRecord first[10];
    search.readPage(first, BusinessSearch::pageRecordCount(total, 1));
    // Fetching start 11 replaces the stored answer with the second page; its first record is index
    // 1 again, not 11.
    search.fetchPage(query, 11);
    PoiRecord second[10];
    search.readPage(second, BusinessSearch::pageRecordCount(total, 11));
    EXPECT_NE(second[0].name, first[0].name);
    EXPECT_EQ(second[0].index, 1);
    // Going back is a new fetch at start 1, and its names must match the first read in the same
    // order.
    search.fetchPage(query, 1);
    PoiRecord again[10];
    // Reads 10 records without pageRecordCount, which holds only while the total is at least 10.
    search.readPage(again, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(again[i].name, first[i].name) << i;
}

TEST_F(BusinessSearchPortal, NothingFound) {
    // A query with no matches still counts as a successful search; the empty result shows only in
    // the total.
    ASSERT_TRUE(search.search(u8("없는가게이름")));
    EXPECT_EQ(search.readTotal(), 0);
}

TEST_F(BusinessSearchPortal, NoServiceFailsTheFirstPageAndKeepsTheAnswerOnLaterOnes) {
    const QString query = u8("약국");
    ASSERT_TRUE(search.search(query));
    // Snapshot of the stored answer taken while the server still runs, to compare after it stops.
    const QByteArray answer = home.read(BusinessSearch::ResultFileName);
    portal.stop();
    // fetchPage returns nothing to check here, so the test looks at the stored file, which must be
    // left as it was.
    search.fetchPage(query, 11);
    EXPECT_EQ(home.read(BusinessSearch::ResultFileName), answer);
    // With the server gone, a new search reports failure.
    EXPECT_FALSE(search.search(query));
}
