/*
 * Checks acquaintance search over a real directory file. Rows are inserted as the sync writes
 * them, an AcquaintanceIndex is loaded from the store, and AcquaintanceSearch matches names,
 * addresses and initial consonants, ordering hits by distance from one reference point. Further
 * tests check the index's box query, the eight compass sectors, how the reference point is chosen,
 * and the initial consonant of a syllable. The fixture opens its directory in the constructor, and
 * find reloads the index on each call so it sees every row added so far.
 */
#include "search/AcquaintanceSearch.h"

#include "directory/AcquaintanceIndex.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "gps/GpsFix.h"
#include "search/CompassDirection.h"
#include "search/NameQuery.h"
#include "support/TestHome.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The reference point of every search; the placed rows below sit 0.005 to 0.05 degree away from
// it.
constexpr ReferencePoint CityHall{37.5, 127.0};

// A real directory file with rows as the sync writes them.
class AcquaintanceSearchTest : public testing::Test {
protected:
    // home is declared before directory, so it is constructed before the store is opened here.
    AcquaintanceSearchTest() { directory.open(); }

    void addRow(int32_t id, const QString& name, const QString& address, double latitude,
                double longitude) {
        // Coordinates go in as text with six decimals, and a nonzero status fails the test at this
        // row.
        const DirectoryStore::Result inserted = directory.execute(DirectoryStatements::insertSynced(
            QString::number(id), name, address, QString::asprintf("%f", latitude),
            QString::asprintf("%f", longitude)));
        ASSERT_EQ(inserted.status, 0);
    }

    void addPeople() {
        addRow(1, QStringLiteral("홍길동"), QStringLiteral("서울시강남구역삼동 737"), 37.51,
               127.0127);
        addRow(2, QStringLiteral("홍길순"), QStringLiteral("서울시중구명동2가 33"), 37.49, 127.0);
        addRow(3, QStringLiteral("김하나"), QStringLiteral("서울시마포구서교동 395"), 37.5, 126.95);
        addRow(4, QStringLiteral("Anne O'Neil"), QStringLiteral("Seoul Gangnam-gu"), 37.5, 127.005);
        // Row 5 sits at 0, 0, which counts as no position: it comes last with no distance or
        // direction, and the index never returns it.
        addRow(5, QStringLiteral("고길동"), QStringLiteral("서울시강남구 어딘가"), 0, 0);
    }

    std::vector<AcquaintanceRow> find(const QString& text,
                                      AcquaintanceSearch::Kind kind = AcquaintanceSearch::ByName) {
        AcquaintanceIndex index;
        EXPECT_TRUE(index.load(directory));
        AcquaintanceSearch search(index);
        return search.find(text, kind, CityHall);
    }

    static QList<int32_t> ids(const std::vector<AcquaintanceRow>& rows) {
        QList<int32_t> found;
        for (const AcquaintanceRow& row : rows)
            found.append(row.id);
        return found;
    }

    TestHome home;
    DirectoryStore directory;
};
} // namespace

TEST_F(AcquaintanceSearchTest, FindsByNameAddressAndInitialsNearestFirst) {
    addPeople();
    // With blanks only, every row comes back nearest first. Row 4 lies 0.005 degree east, 2 lies
    // 0.01 south, 1 about 0.01 north and 0.0127 east, 3 lies 0.05 west, and 5, with no position,
    // comes last.
    const struct {
        const char* text;
        AcquaintanceSearch::Kind kind;
        QList<int32_t> ids;
    } rows[] = {
        {"길동", AcquaintanceSearch::ByName, {1, 5}},
        {"홍 길", AcquaintanceSearch::ByName, {2, 1}}, // blanks do not count; 2 is nearer
        {"ㅎㄱㄷ", AcquaintanceSearch::ByName, {1}},
        {"ㄱㄷ", AcquaintanceSearch::ByName, {1, 5}},
        {"홍ㄱ", AcquaintanceSearch::ByName, {2, 1}},
        {"ㅎ길ㅅ", AcquaintanceSearch::ByName, {2}},
        {"\u1112\u1100\u1103", AcquaintanceSearch::ByName, {1}}, // conjoining jamo ᄒᄀᄃ
        {"홍기", AcquaintanceSearch::ByName, {2, 1}},            // 길 still being typed
        {"홍기동", AcquaintanceSearch::ByName, {}},              // only the last syllable
        {"ANNE o'NEIL", AcquaintanceSearch::ByName, {4}},
        {"ㅎ", AcquaintanceSearch::ByAddress, {}}, // initials only for names
        {"강남구", AcquaintanceSearch::ByAddress, {1, 5}},
        {"역삼동737", AcquaintanceSearch::ByAddress, {1}},
        {"gangnam", AcquaintanceSearch::ByAddress, {4}},
        {"박", AcquaintanceSearch::ByName, {}},
        {"   ", AcquaintanceSearch::ByName, {4, 2, 1, 3, 5}}, // nothing but blanks: everyone
    };
    for (const auto& row : rows)
        EXPECT_EQ(ids(find(QString::fromUtf8(row.text), row.kind)), row.ids) << row.text;
}

TEST_F(AcquaintanceSearchTest, DistanceAndDirectionFromTheReferencePoint) {
    addPeople();
    const std::vector<AcquaintanceRow> found = find(QStringLiteral("ㄱㄷ"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, QStringLiteral("홍길동"));
    EXPECT_EQ(found[0].distanceText, QStringLiteral("1.5 Km")); // 1.1 km north, 1.1 km east
    EXPECT_EQ(found[0].direction, QStringLiteral("북동"));
    EXPECT_EQ(found[1].name, QStringLiteral("고길동")); // no position: last, nothing to show
    EXPECT_FALSE(found[1].placed);
    EXPECT_TRUE(found[1].distanceText.isEmpty());
    EXPECT_TRUE(found[1].direction.isEmpty());

    // Row 2 lies 0.01 degree due south, which must read as 1.1 Km straight south.
    const std::vector<AcquaintanceRow> south = find(QStringLiteral("홍길순"));
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].distanceText, QStringLiteral("1.1 Km"));
    EXPECT_EQ(south[0].direction, QStringLiteral("남"));
}

TEST_F(AcquaintanceSearchTest, EmptyDirectoryAndNoMatch) {
    EXPECT_TRUE(find(QStringLiteral("홍")).empty());
    // A blank address query finds nothing in an empty directory, though blanks alone match
    // everyone once rows exist.
    EXPECT_TRUE(find(QStringLiteral(" "), AcquaintanceSearch::ByAddress).empty());
    addPeople();
    EXPECT_TRUE(find(QStringLiteral("없는사람")).empty());
}

TEST_F(AcquaintanceSearchTest, SemicolonsInNamesAndAddressesStayInTheirColumns) {
    // Semicolons in a name and an address must come back unsplit. The row lies 0.001 degree due
    // east, hence the east direction.
    addRow(7, QStringLiteral("a;b"), QStringLiteral("c;d;1"), 37.5, 127.001);
    const std::vector<AcquaintanceRow> found = find(QStringLiteral("a;b"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 7);
    EXPECT_EQ(found[0].address, QStringLiteral("c;d;1"));
    EXPECT_EQ(found[0].direction, QStringLiteral("동"));
}

TEST_F(AcquaintanceSearchTest, IndexFindsExactlyThePlacedAcquaintancesInsideABox) {
    addPeople();
    AcquaintanceIndex index;
    ASSERT_TRUE(index.load(directory));
    const struct {
        GeoBox box;
        QList<int32_t> ids;
    } rows[] = {
        {{37.495, 126.999, 37.515, 127.02}, {1, 4}},
        {{37.0, 126.0, 38.0, 128.0}, {1, 2, 3, 4}}, // never the one without a position
        {{-90, -180, 90, 180}, {1, 2, 3, 4}},
        {{37.509, 127.0126, 37.511, 127.0128}, {1}},
        {{36.0, 127.0, 36.5, 127.5}, {}},
    };
    // collectInside fills in indices into entries() rather than ids, so they are mapped to ids and
    // sorted before comparing.
    for (const auto& row : rows) {
        std::vector<int> found;
        index.collectInside(row.box, found);
        QList<int32_t> foundIds;
        for (int i : found)
            foundIds.append(index.entries()[i].id);
        std::sort(foundIds.begin(), foundIds.end());
        EXPECT_EQ(foundIds, row.ids) << row.box.south << " " << row.box.west;
    }
}

// The diagonals pair 0.0126 degree of longitude with 0.01 of latitude. An offset of 0.01 north and
// 0.003 east stays plain north, and no offset gives an empty direction.
TEST(CompassDirection, EightSectorsAroundThePoint) {
    const struct {
        double dLatitude, dLongitude;
        const char* direction;
    } rows[] = {
        {0.01, 0, "북"},     {0.01, 0.0126, "북동"},
        {0, 0.01, "동"},     {-0.01, 0.0126, "남동"},
        {-0.01, 0, "남"},    {-0.01, -0.0126, "남서"},
        {0, -0.01, "서"},    {0.01, -0.0126, "북서"},
        {0.01, 0.003, "북"}, {0, 0, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CompassDirection(37.5, 127.0, 37.5 + row.dLatitude, 127.0 + row.dLongitude),
                  QString::fromUtf8(row.direction))
            << row.dLatitude << " " << row.dLongitude;
    }
}

// The GPS fix wins, then the hand-set position, then the map centre. A fix counts with 4
// satellites but not with 2, and a fix at latitude 0 is passed over.
TEST(ReferencePoint, GpsFixThenHandSetPositionThenMapCentre) {
    const ReferencePoint handSet{37.1, 127.1};
    const ReferencePoint centre{37.2, 127.2};
    GpsFix fix;
    fix.latitude = 37.3;
    fix.longitude = 127.3;
    fix.satellitesUsed = 4;
    EXPECT_EQ(ReferencePoint::choose(fix, handSet, centre).latitude, 37.3);
    fix.satellitesUsed = 2; // not a fix
    EXPECT_EQ(ReferencePoint::choose(fix, handSet, centre).latitude, 37.1);
    // {} is an empty hand-set position, so the map centre is chosen.
    EXPECT_EQ(ReferencePoint::choose(fix, {}, centre).latitude, 37.2);
    fix.satellitesUsed = 4;
    fix.latitude = 0; // a fix without a position yet
    EXPECT_EQ(ReferencePoint::choose(fix, {}, centre).latitude, 37.2);
}

// initialOf maps a syllable to its leading consonant, keeps a doubled consonant as in 까, and
// returns any other character unchanged.
TEST(NameQuery, InitialOfASyllable) {
    EXPECT_EQ(NameQuery::initialOf(QChar(u'홍')), QChar(u'ㅎ'));
    EXPECT_EQ(NameQuery::initialOf(QChar(u'가')), QChar(u'ㄱ'));
    EXPECT_EQ(NameQuery::initialOf(QChar(u'힣')), QChar(u'ㅎ'));
    EXPECT_EQ(NameQuery::initialOf(QChar(u'까')), QChar(u'ㄲ'));
    EXPECT_EQ(NameQuery::initialOf(QChar(u'x')), QChar(u'x'));
}
