/*
 * Reads fixture folders laid out like Linux power_supply directories through PowerStatus::read,
 * and checks the battery flag and percentage each one yields. A folder that does not exist gives
 * the same 128 and 255 as the AC-only fixture.
 */
#include "platform/PowerStatus.h"

#include <gtest/gtest.h>

TEST(PowerStatus, FromPowerSupplyFolders) {
    struct Row {
        const char* folder;
        int flag;
        int percent;
    };
    const Row rows[] = {
        {"ac-only", 128, 255},    {"charging-high", 9, 93},     {"discharging-low", 2, 20},
        {"middle", 0, 50},        {"critical", 4, 3},           {"full", 1, 100},
        {"level-only", 2, 255},   {"unknown", 255, 255},        {"absent", 128, 255},
        {"two-batteries", 1, 70}, {"no-such-folder", 128, 255},
    };
    for (const Row& row : rows) {
        // ORVINA_FIXTURE_DIR joins the path prefix by string literal concatenation.
        const PowerStatus status =
            PowerStatus::read(QStringLiteral(ORVINA_FIXTURE_DIR "/power_supply/") + row.folder);
        EXPECT_EQ(status.batteryFlag, row.flag) << row.folder;
        EXPECT_EQ(status.batteryLifePercent, row.percent) << row.folder;
    }
}
