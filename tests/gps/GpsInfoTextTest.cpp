/*
 * Tests the text helpers behind the GPS info page on their own: the battery flag word, and the
 * three CRLF-joined lines built from a receiver and a PowerStatus.
 */
#include "gps/GpsInfoText.h"

#include "ScriptedGpsService.h"
#include "gps/GpsReceiver.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
PowerStatus power(uint8_t flag, uint8_t percent) {
    PowerStatus status;
    status.batteryFlag = flag;
    status.batteryLifePercent = percent;
    return status;
}
} // namespace

TEST(GpsInfoText, BatteryFlagTexts) {
    // Only exact single flags get a word. Combinations such as 9 (1 + 8), 6 and 3, as well as 0,
    // give an empty text.
    const std::pair<int, const char*> rows[] = {
        {1, "HIGH"},      {2, "LOW"}, {4, "CRITICAL"}, {8, "CHARGING"}, {128, "NO BATTERY"},
        {255, "UNKNOWN"}, {9, ""},    {0, ""},         {6, ""},         {3, ""},
    };
    for (const auto& [flag, text] : rows)
        EXPECT_EQ(BatteryFlagText(static_cast<uint8_t>(flag)), QString::fromUtf8(text)) << flag;
}

TEST(GpsInfoText, BeforeAnyFixAndWithoutBattery) {
    GpsReceiver receiver(std::make_shared<ScriptedGpsService>());
    // An unopened receiver and a default PowerStatus print zeros, NO BATTERY and 255%.
    EXPECT_EQ(GpsInfoText(receiver, PowerStatus()),
              QString::fromUtf8("현재좌표 : 0.000000 / 0.000000\r\n"
                                "배터리 : NO BATTERY / 255%\r\n"
                                "Satellite : 0/0"));
}

TEST(GpsInfoText, FixAndBatteryLines) {
    auto service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver(service, std::chrono::hours(1));
    GpsPosition answer;
    answer.dwValidFields = 0x1f;
    answer.dblLatitude = 37.5665;
    answer.dblLongitude = 126.978;
    answer.dwSatelliteCount = 5;
    answer.dwSatellitesInView = 9;
    service->answer(0, answer);
    // The answer is scripted before open, so the first poll returns it.
    ASSERT_TRUE(receiver.open());
    ASSERT_TRUE(receiver.poll());
    receiver.close(); // GPS use off: the page keeps showing the last fix

    struct Row {
        PowerStatus power;
        const char* battery;
    };
    const Row rows[] = {
        {power(1, 87), "배터리 : HIGH / 87%"},
        {power(9, 80), "배터리 :  / 80%"}, // high and charging: no state text
        {power(255, 255), "배터리 : UNKNOWN / 255%"},
        {power(4, 3), "배터리 : CRITICAL / 3%"},
    };
    // The fix and satellite lines stay the same for every row. Only the battery line changes, with
    // the percent printed as given, even 255.
    for (const Row& row : rows) {
        const QStringList lines = GpsInfoText(receiver, row.power).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QString::fromUtf8("현재좌표 : 37.566500 / 126.978000"));
        EXPECT_EQ(lines[1], QString::fromUtf8(row.battery));
        EXPECT_EQ(lines[2], QStringLiteral("Satellite : 5/9"));
    }
}
