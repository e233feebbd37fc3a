#include "app/AppSettings.h"

#include "support/TestHome.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace {
const QByteArray DefaultFile = "1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n2\n0\n0\n0\n\n\n";

QByteArray fileWithHistory(const QByteArray& history) {
    return "1007\n1\n0\n0\n0\n3\n4800\n37.564825\n126.976932\n12\n4\n-5\n7\n1\n" + history;
}
} // namespace

TEST(AppSettings, MissingFileKeepsDefaults) {
    TestHome home;
    AppSettings settings;
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.mapProvider, 2u);
    EXPECT_EQ(settings.gpsPort, 1u);
    EXPECT_EQ(settings.gpsBaudRate, 9600u);
    EXPECT_EQ(settings.gpsUse, 0);
    EXPECT_EQ(settings.savedLatitude, 0.0);
    EXPECT_EQ(settings.savedLongitude, 0.0);
    EXPECT_EQ(settings.imageFactor, 3);
    EXPECT_FALSE(QFile::exists(home.filePath("Orvina.ini")));
}

TEST(AppSettings, SaveWritesTheSixteenLines) {
    TestHome home;
    AppSettings settings;
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(home.read("Orvina.ini"), DefaultFile);
    EXPECT_FALSE(QFile::exists(home.filePath("Orvina.ini.tmp")));
}

TEST(AppSettings, OtherMarkerIsReplacedByDefaults) {
    TestHome home;
    home.write("Orvina.ini", "1006\n5\n0\n0\n0\n7\n38400\n");
    AppSettings settings;
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.gpsPort, 1u);
    EXPECT_EQ(home.read("Orvina.ini"), DefaultFile);
}

TEST(AppSettings, LoadReadsEveryStoredField) {
    TestHome home;
    home.write("Orvina.ini", fileWithHistory("a\nb\n\n\n"));
    AppSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.gpsPort, 3u);
    EXPECT_EQ(settings.gpsBaudRate, 4800u);
    EXPECT_DOUBLE_EQ(settings.savedLatitude, 37.564825);
    EXPECT_DOUBLE_EQ(settings.savedLongitude, 126.976932);
    EXPECT_EQ(settings.zoomLevel, 12u);
    EXPECT_EQ(settings.mapProvider, 4u);
    EXPECT_EQ(settings.panOffsetX, -5);
    EXPECT_EQ(settings.panOffsetY, 7);
    EXPECT_EQ(settings.gpsUse, 1);
}

TEST(AppSettings, ShortFileKeepsTheRest) {
    TestHome home;
    home.write("Orvina.ini", "1007\n1\n0\n0\n0\n5\n");
    AppSettings settings;
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.gpsPort, 5u);
    EXPECT_EQ(settings.gpsBaudRate, 9600u);
    EXPECT_EQ(settings.mapProvider, 2u);
}

TEST(AppSettings, HistoryOfThreeRoundTrips) {
    TestHome home;
    AppSettings written;
    std::strcpy(written.searchHistoryText, "a\nb\nc\n");
    ASSERT_TRUE(written.Save());
    EXPECT_TRUE(home.read("Orvina.ini").endsWith("\n2\n0\n0\n0\na\nb\nc\n\n\n"));

    AppSettings read;
    ASSERT_TRUE(read.Load());
    EXPECT_STREQ(read.searchHistoryTable[0], "a");
    EXPECT_STREQ(read.searchHistoryTable[1], "b");
    EXPECT_STREQ(read.searchHistoryTable[2], "c");
    for (int i = 3; i < AppSettings::HistorySlots; ++i)
        EXPECT_STREQ(read.searchHistoryTable[i], "") << i;
    // Load fills only the table; the text is the canvas's to write.
    EXPECT_STREQ(read.searchHistoryText, "");
}

TEST(AppSettings, LatitudeKeepsSixDecimals) {
    TestHome home;
    AppSettings settings;
    settings.savedLatitude = 37.5648251;
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(home.read("Orvina.ini").contains("\n37.564825\n"));
}

TEST(AppSettings, LongHistoryEntryIsCutAtACharacterBoundary) {
    TestHome home;
    // 30 ASCII bytes and then a two-byte syllable: 32 bytes, more than a slot holds.
    const QByteArray entry = QByteArray(30, 'x') + "\xB0\xA1";
    home.write("Orvina.ini", fileWithHistory(entry + "\nnext\n\n\n"));
    AppSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(QByteArray(settings.searchHistoryTable[0]), QByteArray(30, 'x'));
    EXPECT_STREQ(settings.searchHistoryTable[1], "next");
}

TEST(AppSettings, MoreThanTenEntriesFillTenSlots) {
    TestHome home;
    QByteArray history;
    for (int i = 0; i < 12; ++i)
        history += QByteArray::number(i) + "\n";
    home.write("Orvina.ini", fileWithHistory(history + "\n\n"));
    AppSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_STREQ(settings.searchHistoryTable[9], "9");
}
