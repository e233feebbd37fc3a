#include "geo/CVezRecordDlg.h"

#include "ReplayedPosition.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "platform/MessageBox.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/TestHome.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class RecordPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        MessageBox::setPresenter([this](const MessageBox::Request& request) {
            boxes.push_back(request);
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override { MessageBox::setPresenter({}); }

    QString text(int id) const { return DialogControl::find<QLabel>(&page, id)->text(); }
    void click(int id) const { DialogControl::find<QPushButton>(&page, id)->click(); }

    TestHome home;
    ReplayedPosition position;
    PageHost host;
    CVezRecordDlg page{nullptr, &position.receiver};
    std::vector<MessageBox::Request> boxes;
};
} // namespace

TEST(RecordPageDegrees, EachPartTruncatedTowardZero) {
    const std::pair<double, const char*> rows[] = {
        {37.5, "37도 30분 0초"}, {-0.5, "0도 -30분 0초"},         {126.9780, "126도 58분 40초"},
        {0.0, "0도 0분 0초"},    {-37.5665, "-37도 -33분 -59초"}, {37.999999, "37도 59분 59초"},
    };
    for (const auto& [degrees, shown] : rows)
        EXPECT_EQ(CVezRecordDlg::DegreesText(degrees), QString::fromUtf8(shown)) << degrees;
}

TEST_F(RecordPage, EitherCoordinateAtZeroIsNoPosition) {
    const std::pair<double, double> rows[] = {{37.5, 0.0}, {0.0, 127.0}};
    for (const auto& [latitude, longitude] : rows) {
        ASSERT_TRUE(position.moveTo(latitude, longitude));
        PageHost freshHost; // before the page, which it holds as a child
        CVezRecordDlg fresh(nullptr, &position.receiver);
        boxes.clear();
        freshHost.show(fresh);
        ASSERT_EQ(boxes.size(), 1u) << latitude;
        EXPECT_EQ(boxes[0].text, QString::fromUtf8("GPS 정보가 올바르지 않습니다."));
        EXPECT_EQ(boxes[0].caption, QString());
        EXPECT_EQ(DialogControl::find<QLabel>(&fresh, CVezRecordDlg::IdAddress)->text(),
                  QString::fromUtf8("GPS 정보가 올바르지 않습니다."));
    }
}

TEST_F(RecordPage, ThePositionFollowsTheFixOnEveryShowing) {
    ASSERT_TRUE(position.moveTo(37.5, -0.5));
    host.show(page);
    EXPECT_EQ(text(CVezRecordDlg::IdLatitude), QString::fromUtf8("37도 30분 0초"));
    EXPECT_EQ(text(CVezRecordDlg::IdLongitude), QString::fromUtf8("0도 -30분 0초"));
    page.hide();
    ASSERT_TRUE(position.moveTo(37.25, 127.75));
    page.show();
    EXPECT_EQ(text(CVezRecordDlg::IdLatitude), QString::fromUtf8("37도 15분 0초"));
    EXPECT_EQ(text(CVezRecordDlg::IdLongitude), QString::fromUtf8("127도 45분 0초"));
    EXPECT_EQ(page.savedLatitudeText(), "37.500000"); // kept from the first opening
    EXPECT_EQ(page.savedLongitudeText(), "-0.500000");
}
