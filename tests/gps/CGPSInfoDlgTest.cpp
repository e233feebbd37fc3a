/*
 * Shows the GPS info page in a host and reads its information label: three CRLF-separated lines
 * for the fix, the battery and the satellites. The receiver is fed one scripted record at a time.
 * The battery comes from a power_supply fixture directory set as the page's root. A timer tick
 * rebuilds the text from the receiver's last stored values.
 */
#include "gps/CGPSInfoDlg.h"

#include "ScriptedGpsService.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "gps/GpsReceiver.h"
#include "platform/WindowTimers.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {
QString fixture(const char* name) {
    return QStringLiteral(ORVINA_FIXTURE_DIR "/power_supply/") + QLatin1String(name);
}

class GpsInfoPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    // Every test starts with the charging-high battery fixture unless it sets another.
    void SetUp() override { page.setPowerSupplyRoot(fixture("charging-high")); }

    // Scripts one record with all five validity flags set and polls once, so the receiver holds it
    // before the page reads it.
    void answer(double latitude, double longitude, uint32_t used, uint32_t inView) {
        GpsPosition position;
        position.dwValidFields = 0x1f;
        position.dblLatitude = latitude;
        position.dblLongitude = longitude;
        position.dwSatelliteCount = used;
        position.dwSatellitesInView = inView;
        service->answer(0, position);
        ASSERT_TRUE(receiver.poll());
    }
    QStringList lines() const {
        return DialogControl::find<QLabel>(&page, CGPSInfoDlg::IdInformation)
            ->text()
            .split(QStringLiteral("\r\n"));
    }

    std::shared_ptr<ScriptedGpsService> service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver{service, std::chrono::hours(1)};
    PageHost host;
    CGPSInfoDlg page{nullptr, &receiver};
};
} // namespace

TEST_F(GpsInfoPage, ShowsTheFixBatteryAndSatellites) {
    ASSERT_TRUE(receiver.open());
    answer(37.5665, 126.978, 5, 9);
    host.show(page);
    EXPECT_EQ(lines(), QStringList({QString::fromUtf8("현재좌표 : 37.566500 / 126.978000"),
                                    QString::fromUtf8("배터리 :  / 93%"), // flag 9: no state text
                                    QStringLiteral("Satellite : 5/9")}));
    EXPECT_EQ(DialogControl::find<QLabel>(&page, CGPSInfoDlg::IdTitle)->text(),
              QString::fromUtf8("GPS 정보 보기"));
}

TEST_F(GpsInfoPage, BeforeAnyFix) {
    page.setPowerSupplyRoot(fixture("ac-only"));
    host.show(page);
    // With no fix yet every value is zero, and the AC-only fixture reports no battery at 255%.
    EXPECT_EQ(lines(), QStringList({QString::fromUtf8("현재좌표 : 0.000000 / 0.000000"),
                                    QString::fromUtf8("배터리 : NO BATTERY / 255%"),
                                    QStringLiteral("Satellite : 0/0")}));
}

TEST_F(GpsInfoPage, EveryTickShowsTheLatestFixAndKeepsItWithGpsOff) {
    ASSERT_TRUE(receiver.open());
    answer(37.5, 127.0, 4, 8);
    host.show(page, 1);
    EXPECT_TRUE(page.timers().isRunning(PageTimerId));
    EXPECT_EQ(lines().value(2), "Satellite : 4/8");
    answer(37.6, 127.1, 6, 11);
    receiver.close(); // GPS use off: the last fix stays
    // Calls the tick handler directly instead of waiting for the timer, so the check does not
    // depend on timing.
    page.Refresh(PageTimerId);
    EXPECT_EQ(lines(), QStringList({QString::fromUtf8("현재좌표 : 37.600000 / 127.100000"),
                                    QString::fromUtf8("배터리 :  / 93%"),
                                    QStringLiteral("Satellite : 6/11")}));
}

TEST_F(GpsInfoPage, TitleCentredAndTextBelow) {
    host.show(page);
    const QWidget* title = DialogControl::find(&page, CGPSInfoDlg::IdTitle);
    EXPECT_EQ(title->y(), CGPSInfoDlg::TitleTop);
    // Centred means x is half the width left over beside the title. The information fills the 240
    // px width and the height below its top, 268 - 20.
    EXPECT_EQ(title->x(), (page.width() - title->width()) / 2);
    EXPECT_EQ(DialogControl::find(&page, CGPSInfoDlg::IdInformation)->geometry(),
              QRect(0, CGPSInfoDlg::InformationTop, 240, 268 - 20));
}
