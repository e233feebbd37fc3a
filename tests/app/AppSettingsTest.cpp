/*
 * Tests AppSettings reading and writing its sixteen-line settings file in a temporary home folder.
 * The tests cover defaults when no file exists or when the first line differs from the one Save
 * writes, which line holds which field, how the search history lines fill the fixed table, and
 * range checks that put defaults in place of bad values. The last test fills a small file system
 * to check that a failed save leaves the earlier file as it was and no temporary file behind.
 */
#include "app/AppSettings.h"

#include "platform/DataDirectory.h"
#include "support/SmallFileSystem.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// What Save writes for default settings: fourteen value lines, then the empty history text and two
// empty lines that end the file.
const QByteArray DefaultFile = "1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n2\n0\n0\n0\n\n\n";

QByteArray fileWithHistory(const QByteArray& history) {
    // Fields 6 to 14 are set away from their defaults so each can be told apart; the history given
    // is appended unchanged.
    return "1007\n1\n0\n0\n0\n3\n4800\n37.564825\n126.976932\n12\n4\n-5\n7\n1\n" + history;
}
} // namespace

TEST(AppSettings, MissingFileKeepsDefaults) {
    TestHome home;
    AppSettings settings;
    // Load reports false and keeps the constructor's values, and, as checked below, it does not
    // create the file.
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
    // The exact bytes are compared, so the order of fields and the six-decimal coordinates are
    // fixed.
    EXPECT_EQ(home.read("Orvina.ini"), DefaultFile);
    // A successful save leaves no Orvina.ini.tmp beside the settings file.
    EXPECT_FALSE(QFile::exists(home.filePath("Orvina.ini.tmp")));
}

TEST(AppSettings, OtherMarkerIsReplacedByDefaults) {
    TestHome home;
    home.write("Orvina.ini", "1006\n5\n0\n0\n0\n7\n38400\n");
    AppSettings settings;
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.gpsPort, 1u);
    // The rejected file is replaced on disk by the default text.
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
    // The file ends after the port line; Load still succeeds, takes port 5, and keeps defaults for
    // every later field.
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
    // The history text is newline-ended entries, which Save writes after the GPS-use line and
    // follows with two empty lines.
    std::strcpy(written.searchHistoryText, "a\nb\nc\n");
    ASSERT_TRUE(written.Save());
    EXPECT_TRUE(home.read("Orvina.ini").endsWith("\n2\n0\n0\n0\na\nb\nc\n\n\n"));

    AppSettings read;
    ASSERT_TRUE(read.Load());
    // Load puts one entry in each slot in order, and the slots after the last entry stay empty.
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
    // The slot keeps the 30 ASCII bytes and drops the two-byte character whole, not half of it;
    // the next line still goes to slot 1.
    EXPECT_EQ(QByteArray(settings.searchHistoryTable[0]), QByteArray(30, 'x'));
    EXPECT_STREQ(settings.searchHistoryTable[1], "next");
}

TEST(AppSettings, MoreThanTenEntriesFillTenSlots) {
    TestHome home;
    QByteArray history;
    for (int i = 0; i < 12; ++i)
        history += QByteArray::number(i) + "\n";
    // Twelve entries, "0" to "11", are written; slot 9 holding "9" shows that the first ten fill
    // the ten slots in order.
    home.write("Orvina.ini", fileWithHistory(history + "\n\n"));
    AppSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_STREQ(settings.searchHistoryTable[9], "9");
}

TEST(AppSettings, OutOfRangeValuesTakeTheirDefaults) {
    const struct {
        QByteArray
            fields; // lines 6 to 14: port, baud, latitude, longitude, zoom, provider, x, y, GPS use
        uint32_t port, zoom, provider;
        double latitude, longitude;
        int32_t gpsUse;
    } rows[] = {
        {"10\n9600\n37.5\n127.0\n15\n5\n0\n0\n1\n", 10, 15, 5, 37.5, 127.0, 1},
        {"11\n9600\n37.5\n127.0\n16\n6\n0\n0\n2\n", 1, 0, 2, 37.5, 127.0, 0},
        {"0\n9600\n90.5\n127.0\n4000000000\n0\n0\n0\n-1\n", 1, 0, 2, 0, 0, 0},
        {"-1\n9600\n37.5\n-180.5\n-1\n-1\n0\n0\n4000000000\n", 1, 0, 2, 0, 0, 0},
        {"4000000000\n9600\nnan\n127.0\n1\n1\n0\n0\n0\n", 1, 1, 1, 0, 0, 0},
        {"1\n9600\n37.5\ninf\n0\n3\n0\n0\n1\n", 1, 0, 3, 0, 0, 1},
        {"1\n9600\n-90\n180\n0\n3\n0\n0\n1\n", 1, 0, 3, -90, 180, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields.constData());
        TestHome home;
        home.write("Orvina.ini", "1007\n1\n0\n0\n0\n" + row.fields + "\n\n");
        AppSettings settings;
        ASSERT_TRUE(settings.Load());
        EXPECT_EQ(settings.gpsPort, row.port);
        EXPECT_EQ(settings.zoomLevel, row.zoom);
        EXPECT_EQ(settings.mapProvider, row.provider);
        EXPECT_EQ(settings.savedLatitude, row.latitude);
        EXPECT_EQ(settings.savedLongitude, row.longitude);
        EXPECT_EQ(settings.gpsUse, row.gpsUse);
    }
}

TEST(AppSettings, FullDiskKeepsTheOldFile) {
    // A 64 KiB file system small enough to fill; the test is skipped where one cannot be mounted.
    SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.whyNot());
    DataDirectory::use(disk.path());
    AppSettings settings;
    settings.gpsPort = 4;
    ASSERT_TRUE(settings.Save());
    QFile file(disk.filePath(QLatin1String(AppSettings::FileName)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    disk.fill();
    // Fills the history to its full size less the terminator, so the second save has far more to
    // write than the first.
    std::memset(settings.searchHistoryText, 'a', sizeof settings.searchHistoryText - 1);
    EXPECT_FALSE(settings.Save());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed save left the earlier file's bytes untouched.
    EXPECT_EQ(file.readAll(), saved);
    // Only the settings file may remain; no temporary file from the failed save is left.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files),
              QStringList{QLatin1String(AppSettings::FileName)});
}
