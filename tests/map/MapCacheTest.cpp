/*
 * Fills a test home with names near the map cache pattern. DeleteCachedMaps must remove exactly
 * the six entries marked true, return that count, match MAP.PNG whatever its case, and keep a
 * directory whose name matches.
 */
#include "map/MapCache.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

TEST(MapCache, DeletesWhatTheHandheldsWildcardMatched) {
    TestHome home;
    const std::vector<std::pair<const char*, bool>> files = {
        {"map.png", true},       {"map.jpg", true},     {"map.gif", false},  {"map1.png", true},
        {"map12.jpg", true},     {"map123.png", false}, {"mymap.png", true}, {"MAP.PNG", true},
        {"map.jpeg", false},     {"map.pn", false},     {"map.txt", false},  {"Orvina.ini", false},
        {"geoconv1.xml", false},
    };
    for (const auto& [name, deleted] : files)
        home.write(QLatin1String(name), "x");
    // A directory named like a cached map must not be removed.
    QDir(home.path()).mkdir(QStringLiteral("submap.png"));
    EXPECT_EQ(DeleteCachedMaps(), 6);
    for (const auto& [name, deleted] : files)
        EXPECT_EQ(QFileInfo::exists(home.filePath(QLatin1String(name))), !deleted) << name;
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("submap.png"))).isDir());
}
