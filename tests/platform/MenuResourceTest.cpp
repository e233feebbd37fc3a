/*
 * Checks the text menu format that MenuResource::parse reads. Each two-space indent nests a line
 * under the line above it. A leading number makes a command, a lone dash makes a separator, and a
 * line without a number opens a popup. Comment and blank lines add nothing. MenuResource::load of
 * an unknown id gives an empty list.
 */
#include "platform/MenuResource.h"

#include <gtest/gtest.h>

TEST(MenuResource, ItemsSeparatorsAndPopupsByIndent) {
    // The expected tree has two top-level menus. 지도 holds four items, and its third item, 보기, is a
    // popup that holds 네이버맵 because 네이버맵 is indented deeper.
    const QList<MenuItem> menu = MenuResource::parse(QStringLiteral("# comment\n"
                                                                    "지도\n"
                                                                    "  32863 현재 위치로 이동\n"
                                                                    "  -\n"
                                                                    "  보기\n"
                                                                    "    32851 네이버맵\n"
                                                                    "  32882 초기화\n"
                                                                    "\n"
                                                                    "메뉴\n"
                                                                    "  32848 About Orvina...\n"));
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].text, QStringLiteral("지도"));
    ASSERT_EQ(menu[0].items.size(), 4);
    EXPECT_EQ(menu[0].items[0].command, 32863);
    EXPECT_EQ(menu[0].items[0].text, QStringLiteral("현재 위치로 이동"));
    EXPECT_TRUE(menu[0].items[1].separator);
    // A popup carries command 0, and its children hold the commands.
    EXPECT_EQ(menu[0].items[2].command, 0);
    ASSERT_EQ(menu[0].items[2].items.size(), 1);
    EXPECT_EQ(menu[0].items[2].items[0].text, QStringLiteral("네이버맵"));
    EXPECT_EQ(menu[0].items[3].command, 32882);
    ASSERT_EQ(menu[1].items.size(), 1);
    EXPECT_EQ(menu[1].items[0].text, QStringLiteral("About Orvina..."));
}

TEST(MenuResource, MissingMenuIsEmpty) {
    // 99999 names no menu, so load gives an empty list and raises no error.
    EXPECT_TRUE(MenuResource::load(99999).isEmpty());
}
