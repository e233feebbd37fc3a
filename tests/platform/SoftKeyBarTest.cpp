/*
 * Checks where SoftKeyBar places popup menus. fitInside moves a popup of a given size so it stays
 * within an area. In a real ShellWindow, each key's menu opens above the bar and inside the
 * window, in both portrait and landscape.
 */
#include "platform/SoftKeyBar.h"

#include "platform/MenuResource.h"
#include "platform/ShellWindow.h"
#include "support/GuiApplication.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(SoftKeyBarPlacement, PopupsStayInsideTheArea) {
    struct Row {
        QPoint wanted;
        QSize size;
        QPoint placed;
    };
    // The area spans x from 100 to 339 and y from 50 to 317.
    const QRect area(100, 50, 240, 268); // a 240-pixel screen above its soft-key bar
    // Traced cases: 220 + 150 = 370 passes 340, so x becomes 340 − 150 = 190. 300 + 100 passes
    // 318, so y becomes 218. A popup 400 pixels tall cannot fit in 268, so it starts at the top,
    // 50. An x of 40 is left of 100, so it moves to 100.
    const Row rows[] = {
        {{100, 200}, {120, 118}, {100, 200}}, // fits where it is
        {{220, 200}, {150, 100}, {190, 200}}, // over the right edge: moved left
        {{100, 300}, {120, 100}, {100, 218}}, // over the bar: moved up
        {{100, 10}, {120, 400}, {100, 50}},   // taller than the area: from its top
        {{40, 60}, {120, 100}, {100, 60}},    // left of the screen
    };
    for (const Row& row : rows)
        EXPECT_EQ(SoftKeyBar::fitInside(area, row.size, row.wanted), row.placed)
            << row.wanted.x() << "," << row.wanted.y();
}

// A key's menu opens upward, above the bar and inside the window, as on the handheld.
TEST(SoftKeyBarPlacement, AKeysMenuOpensAboveTheBar) {
    // Popups need a running GUI application.
    ensureGuiApplication();
    const QList<MenuItem> menu = MenuResource::parse(QString::fromUtf8("지도\n"
                                                                       "  32810 맵으로 보기\n"
                                                                       "  32863 현재 위치로 이동\n"
                                                                       "  보기\n"
                                                                       "    32851 네이버맵\n"
                                                                       "메뉴\n"
                                                                       "  32819 지인 검색\n"
                                                                       "  32823 주소록 가져오기\n"
                                                                       "  32820 현재 위치 저장\n"
                                                                       "  -\n"
                                                                       "  32862 GPS 사용\n"
                                                                       "  32885 GPS 설정\n"
                                                                       "  32827 GPS 정보 보기\n"
                                                                       "  -\n"
                                                                       "  32848 About Orvina...\n"
                                                                       "  32839 종료\n"));
    for (const QSize screen : {QSize(240, 320), QSize(320, 240)}) {
        ShellWindow shell(screen, 26);
        // The command callback ignores its argument, since only placement is checked here.
        auto* bar = new SoftKeyBar(menu, [](int) {});
        shell.setMenuBar(bar);
        // Moving the shell off the screen origin makes the window-relative checks differ from
        // plain screen coordinates.
        shell.move(30, 40);
        shell.show();
        const QList<QToolButton*> keys = bar->findChildren<QToolButton*>();
        // There is one tool button for each top-level menu.
        ASSERT_EQ(keys.size(), bar->menus().size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QRect shown;
            // showMenu blocks while the popup runs. The timer queued beforehand notes the open
            // popup's frame and closes it, which lets showMenu return.
            QTimer::singleShot(0, [&shown] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    shown = popup->frameGeometry();
                    popup->close();
                }
            });
            keys[i]->showMenu();
            const QRect window(shell.mapToGlobal(QPoint(0, 0)), shell.size());
            const int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
            ASSERT_TRUE(shown.isValid()) << i;
            // barTop − 1 is the last row above the bar, since QRect::bottom is inclusive.
            EXPECT_LE(shown.bottom(), barTop - 1) << i << " at " << screen.width();
            EXPECT_GE(shown.top(), window.top()) << i;
            EXPECT_GE(shown.left(), window.left()) << i;
            EXPECT_LE(shown.right(), window.right()) << i;
        }
    }
}
