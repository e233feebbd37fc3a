/*
 * Checks the two sync notice pages: their texts, picture, control geometry, and the message each
 * button sends to the host. Each test shows a page in a PageHost, which records the messages the
 * page sends. A last test shows both pages at a portrait and a landscape size and requires every
 * child control to lie inside the page.
 */
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/CSyncInitDlg.h"
#include "directory/CSyncMethodDlg.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class SyncNoticePages : public ::testing::Test {
protected:
    // The GUI application must exist before any widget is built, so it is ensured once for the
    // suite.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // Controls are looked up by their dialog id, not by widget pointer.
    static QString text(const QWidget& page, int id) {
        return DialogControl::find<QLabel>(&page, id)->text();
    }
    static QRect box(const QWidget& page, int id) {
        return DialogControl::find(&page, id)->geometry();
    }
    static void click(const QWidget& page, int id) {
        DialogControl::find<QPushButton>(&page, id)->click();
    }

    PageHost host;
};
} // namespace

TEST_F(SyncNoticePages, IntroductionAsksAndLeadsOnOrAway) {
    CSyncInitDlg page(nullptr, nullptr);
    host.show(page);
    EXPECT_EQ(text(page, CSyncInitDlg::IdText),
              QString::fromUtf8("  주소록에서 위치정보를 추출합니다. 이 작업은 1회만 수행되며 "
                                "인터넷 연결을 필요로 합니다. 계속하시려면 다음 버튼을 "
                                "누르십시오."));
    EXPECT_EQ(DialogControl::find<QPushButton>(&page, CSyncInitDlg::IdNext)->text(),
              QString::fromUtf8("다음"));
    EXPECT_EQ(DialogControl::find<QPushButton>(&page, CSyncInitDlg::IdCancel)->text(),
              QString::fromUtf8("취소"));
    EXPECT_EQ(DialogControl::find<QLabel>(&page, CSyncInitDlg::IdPicture)->pixmap().size(),
              QSize(200, 72));

    // Picture at 40, text at picture height + 70, buttons below it, each centred in its half.
    EXPECT_EQ(box(page, CSyncInitDlg::IdPicture), QRect(20, 40, 200, 72));
    const QRect textBox = box(page, CSyncInitDlg::IdText);
    // The text top of 142 is the picture height 72 plus 70.
    EXPECT_EQ(textBox.topLeft(), QPoint(5, 142));
    EXPECT_EQ(textBox.width(), 230);
    const QRect next = box(page, CSyncInitDlg::IdNext);
    const QRect cancel = box(page, CSyncInitDlg::IdCancel);
    EXPECT_GT(next.top(), textBox.bottom());
    EXPECT_EQ(next.top(), cancel.top());
    // 60 and 180 are the middles of the two halves of a 240-pixel-wide page.
    EXPECT_NEAR(next.center().x(), 60, 1);
    EXPECT_NEAR(cancel.center().x(), 180, 1);

    click(page, CSyncInitDlg::IdNext);
    click(page, CSyncInitDlg::IdCancel);
    // Each click sends one message, recorded in click order.
    EXPECT_EQ(host.messages, (std::vector<uint32_t>{MsgSyncStart, MsgSyncCancelled}));
}

TEST_F(SyncNoticePages, NoticeAfterAnUnfinishedPassLeadsToTheMap) {
    CSyncMethodDlg page(nullptr, nullptr);
    host.show(page);
    EXPECT_EQ(
        text(page, CSyncMethodDlg::IdText),
        QString::fromUtf8("주소록에서 위치정보를 모두 가져오지 못했습니다.다음에 [메뉴>주소록 "
                          "가져오기]를 선택하면 위치정보를 다시 가져올 수 있습니다."));
    EXPECT_EQ(box(page, CSyncMethodDlg::IdPicture), QRect(20, 40, 200, 72));
    const QRect textBox = box(page, CSyncMethodDlg::IdText);
    // The text top is the picture height plus 60, and the OK button goes 80 below the text's
    // height measured from 72.
    EXPECT_EQ(textBox.top(), 72 + 60);
    EXPECT_EQ(box(page, CSyncMethodDlg::IdOk).top(), 72 + textBox.height() + 80);
    EXPECT_NEAR(box(page, CSyncMethodDlg::IdOk).center().x(), 120, 1);

    click(page, CSyncMethodDlg::IdOk);
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncShowMap});
}

TEST(SyncPagesOnScreen, EveryControlFitsPortraitAndLandscape) {
    ensureGuiApplication();
    // 240×268 is the portrait size and 320×188 the landscape size.
    for (const QSize size : {QSize(240, 268), QSize(320, 188)}) {
        PageHost host(size);
        CSyncInitDlg init(nullptr, nullptr);
        CSyncMethodDlg method(nullptr, nullptr);
        for (CVezDialog* page :
             {static_cast<CVezDialog*>(&init), static_cast<CVezDialog*>(&method)}) {
            host.show(*page);
            for (const QWidget* control : page->findChildren<QWidget*>())
                EXPECT_TRUE(page->rect().contains(control->geometry()))
                    << page->objectName().toStdString() << " " << size.width() << " "
                    << control->objectName().toStdString();
            // The page is hidden so that the next page is shown alone in the host.
            page->hide();
        }
    }
}
