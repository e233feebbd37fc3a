/*
 * Tests the program's main dialog as a whole. A MainApp is built in a temporary home folder with a
 * 240x320 screen and default settings, and message boxes are recorded instead of shown. The tests
 * drive the dialog through ShowPage, OnCommand, sent messages, menu actions and key clicks. They
 * check which page is current and visible, which page timers run, which provider command is
 * checked, and what the settings file and home folder hold after the app is destroyed or quits.
 * Some tests run local servers in place of the portal and services.
 */
#include "app/MainDialog.h"

#include "app/AppSettings.h"
#include "app/MainApp.h"
#include "app/PrivateMessage.h"
#include "canvas/CVezGraphDlg.h"
#include "canvas/MapViewState.h"
#include "directory/AddressBook.h"
#include "directory/CSyncDlg.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncPass.h"
#include "platform/ContactStore.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "platform/ServiceHosts.h"
#include "platform/ShellWindow.h"
#include "platform/SoftKeyBar.h"
#include "platform/WindowTimers.h"
#include "search/CDetailInfoPopup.h"
#include "search/CPopupDlg.h"
#include "search/CSearchVezDlg.h"
#include "support/GuiApplication.h"
#include "support/PortalServer.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QByteArray SettingsWithParan =
    "1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n4\n0\n0\n0\n\n\n";
const QByteArray SettingsWithGps =
    "1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n2\n0\n0\n1\n\n\n";

// Index of the page MsgSyncStart shows.
constexpr int SyncPage = 4;

// The five commands whose check marks checkedProviders reads; the alias commands have no marks of
// their own.
const int ProviderCommands[] = {MainDialog::CmdNaver, MainDialog::CmdYahoo, MainDialog::CmdGoogle,
                                MainDialog::CmdParan, MainDialog::CmdDaum};

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        ScreenMetrics::configure({240, 320});
        // The settings object is a shared instance, so each test resets it to defaults before the
        // app starts.
        AppSettings::Instance() = AppSettings();
        // Every message box is recorded and answered OK at once, so no test waits on a box.
        MessageBox::setPresenter([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override {
        // The app is destroyed before the presenter is cleared, so boxes raised during shutdown
        // are still recorded.
        stop();
        MessageBox::setPresenter({});
    }

    MainDialog& start() {
        // Destroying the app in stop is the shutdown several tests rely on to save settings and
        // remove files.
        app = std::make_unique<MainApp>();
        app->CreateMainWindow();
        return *app->mainDialog();
    }
    void stop() { app.reset(); }
    std::vector<int> checkedProviders() const {
        std::vector<int> checked;
        for (int command : ProviderCommands) {
            if (app->mainDialog()->menuBar()->isChecked(command))
                checked.push_back(command);
        }
        return checked;
    }

    TestHome home;
    std::unique_ptr<MainApp> app;
    QStringList messages;
};
} // namespace

TEST_F(MainDialogTest, StartsOnTheMapWithEveryPageRegistered) {
    MainDialog& dialog = start();
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    EXPECT_TRUE(dialog.page(0)->isVisible());
    EXPECT_TRUE(dialog.page(0)->isPageTimerRunning());
    // The list view has a page of its own, built without a template.
    const char* const names[] = {"Graph",        "List",     "Search",       "Record",
                                 "Sync",         "INIT",     "Method",       "View config",
                                 "EXGPS config", "GPS Info", "상세정보보기", "상세정보보기"};
    // Page 0 is the map and is built at start. Pages 1 to 11 each have a name and a template id
    // but are not created yet; the list page's template id is 0.
    const int templates[] = {135, 0, 163, 137, 173, 205, 175, 178, 179, 177, 139, 229};
    for (int i = 1; i < MainDialog::PageCount; ++i) {
        ASSERT_NE(dialog.pageSlot(i), nullptr) << i;
        EXPECT_EQ(dialog.pageSlot(i)->name, QString::fromUtf8(names[i])) << i;
        EXPECT_EQ(dialog.pageSlot(i)->templateId, templates[i]) << i;
        EXPECT_EQ(dialog.page(i)->templateId(), templates[i]) << i;
        EXPECT_FALSE(dialog.pageSlot(i)->created) << i;
    }
    ASSERT_NE(dialog.sharedGpsReceiver(), nullptr);
    ASSERT_NE(dialog.sharedAddressBook(), nullptr);
    // One GPS receiver and one address book are shared: the book uses the dialog's receiver, and
    // every page gets the same two.
    EXPECT_EQ(dialog.sharedAddressBook()->gpsReceiver(), dialog.sharedGpsReceiver());
    for (int i = 0; i < MainDialog::PageCount; ++i) {
        EXPECT_EQ(dialog.page(i)->sharedGpsReceiver(), dialog.sharedGpsReceiver()) << i;
        EXPECT_EQ(dialog.page(i)->sharedAddressBook(), dialog.sharedAddressBook()) << i;
    }
    EXPECT_EQ(dialog.window()->windowTitle(), QStringLiteral("Orvina"));
    EXPECT_FALSE(dialog.icon().isNull());
    // The default provider's command mark is checked, and start raises no message.
    EXPECT_TRUE(dialog.menuBar()->isChecked(MainDialog::CmdYahoo));
    EXPECT_TRUE(messages.isEmpty());
}

// The interface is Korean: no page shows a button with a Latin letter on it.
TEST_F(MainDialogTest, NoPageHasAnEnglishButton) {
    MainDialog& dialog = start();
    // Each page is shown first, so pages created only when shown are checked as well.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int i = 0; i < MainDialog::PageCount; ++i) {
        ASSERT_TRUE(dialog.ShowPage(i)) << i;
        for (const QAbstractButton* button : dialog.page(i)->findChildren<QAbstractButton*>())
            EXPECT_FALSE(button->text().contains(latin)) << i << ": " << qPrintable(button->text());
    }
}

TEST_F(MainDialogTest, ShowingTheShownPageReturnsTrue) {
    MainDialog& dialog = start();
    EXPECT_TRUE(dialog.ShowPage(0));
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // Showing the current page again does not start a second timer.
    EXPECT_EQ(dialog.page(0)->runningTimerCount(), 1);
}

TEST_F(MainDialogTest, PagesBeyondElevenAreRefused) {
    MainDialog& dialog = start();
    ASSERT_TRUE(dialog.ShowPage(9));
    // 12 and -2 lie outside the twelve pages and change nothing: page 9 stays current and visible.
    EXPECT_FALSE(dialog.ShowPage(12));
    EXPECT_FALSE(dialog.ShowPage(-2));
    EXPECT_EQ(dialog.currentPageIndex(), 9);
    EXPECT_TRUE(dialog.page(9)->isVisible());
}

TEST_F(MainDialogTest, ClosingAPageReturnsToTheMap) {
    // Each road shows pages in turn; MsgClosePage from the last one must bring back the map and
    // hide that page. The map's own timer is stopped while it is away.
    const std::vector<std::vector<int>> roads = {{9}, {2, 3}, {8}, {2, 10}};
    MainDialog& dialog = start();
    for (const std::vector<int>& road : roads) {
        for (int index : road)
            ASSERT_TRUE(dialog.ShowPage(index));
        EXPECT_FALSE(dialog.page(0)->isVisible());
        EXPECT_FALSE(dialog.page(0)->isPageTimerRunning());
        sendMessage(&dialog, MsgClosePage, 0, 0);
        EXPECT_EQ(dialog.currentPageIndex(), 0);
        EXPECT_TRUE(dialog.page(0)->isVisible());
        EXPECT_FALSE(dialog.page(road.back())->isVisible());
    }
}

TEST_F(MainDialogTest, HiddenPagesStayCreatedAndStopTheirTimer) {
    MainDialog& dialog = start();
    dialog.ShowPage(9);
    EXPECT_TRUE(dialog.page(9)->isPageTimerRunning());
    // A shown page fills the dialog.
    EXPECT_EQ(dialog.page(9)->geometry(), dialog.rect());
    // Returning to the map hides page 9 and stops its timer, but the page stays created.
    dialog.ShowPage(0);
    EXPECT_TRUE(dialog.pageSlot(9)->created);
    EXPECT_FALSE(dialog.pageSlot(9)->shown);
    EXPECT_FALSE(dialog.page(9)->isPageTimerRunning());
}

TEST_F(MainDialogTest, StoredProviderIsTheOnlyOneChecked) {
    home.write("Orvina.ini", SettingsWithParan);
    start();
    EXPECT_EQ(checkedProviders(), std::vector<int>{MainDialog::CmdParan});
}

TEST_F(MainDialogTest, ProviderCommandsStoreAndCheckTheProvider) {
    struct Case {
        int command;
        uint32_t provider;
        int mark;
    };
    // An alias stores the same provider as its main command and checks the main command's mark:
    // CmdDaumAlias stores 5 and checks CmdDaum.
    const Case cases[] = {{MainDialog::CmdNaver, 1, MainDialog::CmdNaver},
                          {MainDialog::CmdGoogle, 3, MainDialog::CmdGoogle},
                          {MainDialog::CmdDaumAlias, 5, MainDialog::CmdDaum},
                          {MainDialog::CmdYahooAlias, 2, MainDialog::CmdYahoo},
                          {MainDialog::CmdParan, 4, MainDialog::CmdParan}};
    MainDialog& dialog = start();
    for (const Case& c : cases) {
        dialog.OnCommand(c.command);
        EXPECT_EQ(AppSettings::Instance().mapProvider, c.provider);
        EXPECT_EQ(checkedProviders(), std::vector<int>{c.mark});
    }
}

// "종료" ends the process at once, and the provider chosen before it is there at the next start.
TEST_F(MainDialogTest, QuitKeepsTheSettingsChosenInTheSession) {
    home.write("Orvina.ini", SettingsWithParan);
    home.write("POI.xml", "<poi/>");
    home.write("Thumb0.jpg", "x");
    // The block runs in a death-test child, and exit code 0 shows that quit ends that process. The
    // checks after it read what the child left in the shared home folder.
    EXPECT_EXIT(
        {
            MainDialog& dialog = start();
            dialog.OnCommand(MainDialog::CmdNaver);
            dialog.OnCommand(MainDialog::CmdQuit);
        },
        ::testing::ExitedWithCode(0), "");
    // Quit removed POI.xml but left Thumb0.jpg, which the ordinary shutdown test below expects
    // removed, and it saved provider 1.
    EXPECT_FALSE(QFile::exists(home.filePath("POI.xml")));
    EXPECT_TRUE(QFile::exists(home.filePath("Thumb0.jpg")));
    EXPECT_FALSE(QFile::exists(home.filePath("Orvina.ini.tmp")));
    AppSettings saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mapProvider, 1u);

    // A fresh start in this process reads the saved provider and checks its mark.
    start();
    EXPECT_EQ(checkedProviders(), std::vector<int>{MainDialog::CmdNaver});
}

// Escape on a keyboard and Back on a handheld leave any page for the map, as the pages' own
// buttons do.
TEST_F(MainDialogTest, EscapeAndBackReturnToTheMapFromAnyPage) {
    MainDialog& dialog = start();
    // Keys are sent to the shell window, which must be active before QTest can deliver them.
    QWidget* screen = app->shellWindow();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // Both keys are tried across several pages, each row showing a page and then pressing its key.
    const std::vector<std::pair<int, Qt::Key>> rows = {{9, Qt::Key_Escape}, {2, Qt::Key_Escape},
                                                       {8, Qt::Key_Back},   {3, Qt::Key_Escape},
                                                       {6, Qt::Key_Back},   {5, Qt::Key_Escape}};
    for (const auto& [page, key] : rows) {
        ASSERT_TRUE(dialog.ShowPage(page));
        QTest::keyClick(screen, key);
        EXPECT_EQ(dialog.currentPageIndex(), 0) << page;
        EXPECT_TRUE(dialog.page(0)->isVisible()) << page;
    }
    // Also while the user types: the record page's name field has the focus.
    dialog.ShowPage(3);
    QLineEdit* name = dialog.page(3)->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // On a main view Escape stays there, wherever the user came from.
    dialog.OnCommand(MainDialog::CmdListView);
    dialog.OnCommand(MainDialog::CmdMapView);
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // The business card, left by Escape, no longer takes OK for its own.
    sendMessage(&dialog, MsgShowPoiDetail, 0, 0);
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // One box after CmdAbout shows that About reached its own handling once the card was left.
    messages.clear();
    dialog.OnCommand(MainDialog::CmdAbout);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainDialogTest, TheMapKeysMenuLeadsBackToTheMap) {
    MainDialog& dialog = start();
    // The map-view action sits in the first menu; triggering it from each page returns to the map.
    const QAction* mapView = dialog.menuBar()->action(MainDialog::CmdMapView);
    ASSERT_NE(mapView, nullptr);
    EXPECT_EQ(mapView->text(), QString::fromUtf8("맵으로 보기"));
    EXPECT_TRUE(dialog.menuBar()->menus().first()->actions().contains(mapView));
    for (int page : {9, 2, 4, 10}) {
        dialog.ShowPage(page);
        dialog.menuBar()->action(MainDialog::CmdMapView)->trigger();
        EXPECT_EQ(dialog.currentPageIndex(), 0) << page;
    }
}

// The map key's commands act on the map, so the map is shown while they act.
TEST_F(MainDialogTest, MapCommandsShowTheMapFirst) {
    // Each command is tried from two pages, and the map must be current and visible after it.
    const int commands[] = {MainDialog::CmdMoveToPosition, MainDialog::CmdSearchBar,
                            MainDialog::CmdResetSearch, MainDialog::CmdGoogle};
    MainDialog& dialog = start();
    for (int command : commands) {
        for (int page : {9, 2}) {
            dialog.ShowPage(page);
            dialog.OnCommand(command);
            EXPECT_EQ(dialog.currentPageIndex(), 0) << command << " from " << page;
            EXPECT_TRUE(dialog.page(0)->isVisible()) << command;
        }
    }
}

TEST_F(MainDialogTest, ShutdownSavesTheSettingsAndRemovesTheSearchFiles) {
    // Both spellings of the search file and thumbnails 0 to 10 must be gone after shutdown;
    // Thumb11.jpg and the other files must stay.
    QStringList removed{QStringLiteral("poi.xml"), QStringLiteral("POI.xml")};
    for (int i = 0; i <= 10; ++i)
        removed.append(QStringLiteral("Thumb%1.jpg").arg(i));
    const QStringList kept{QStringLiteral("Thumb11.jpg"), QStringLiteral("map.gif"),
                           QStringLiteral("geocons.xml")};
    for (const QString& name : removed + kept)
        home.write(name, "x");

    MainDialog& dialog = start();
    dialog.OnCommand(MainDialog::CmdDaum);
    // Destroying the app saves the provider chosen just before, 5 for CmdDaum.
    stop();

    for (const QString& name : removed)
        EXPECT_FALSE(QFile::exists(home.filePath(name))) << qPrintable(name);
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(home.filePath(name))) << qPrintable(name);
    AppSettings saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mapProvider, 5u);
}

TEST_F(MainDialogTest, OkOnTheBusinessCardReturnsToTheMap) {
    MainDialog& dialog = start();
    // Even with null parameters the message shows page 11, the business card.
    sendMessage(&dialog, MsgShowPoiDetail, 0, 0);
    ASSERT_EQ(dialog.currentPageIndex(), 11);
    dialog.OnCommand(MainDialog::CmdOk);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // OK returns to the map without saving: no settings file exists afterwards.
    EXPECT_FALSE(QFile::exists(home.filePath("Orvina.ini")));
}

TEST_F(MainDialogTest, CardsReceiveTheirRecordsAndKeepThemAfterTheSend) {
    MainDialog& dialog = start();
    {
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        const ContactCard card{"홍길동",          "오르비나",      "서울특별시 중구 태평로1가 31",
                               "hong@example.kr", "010-1234-5678", "02-123-4567",
                               "02-765-4321",     &photo};
        // The card and its photo live only inside the block, so the checks after it show that the
        // page kept the fields and the photo's size.
        sendMessage(&dialog, MsgShowContactCard, reinterpret_cast<uintptr_t>(&card), 0);
    }
    auto* contactPage = static_cast<CPopupDlg*>(dialog.page(10));
    EXPECT_EQ(contactPage->card().name, QStringLiteral("홍길동"));
    EXPECT_EQ(contactPage->card().home, QStringLiteral("02-765-4321"));
    EXPECT_EQ(contactPage->photo().size(), QSize(40, 30));

    PoiRecord record;
    record.name = QStringLiteral("가람 순두부");
    record.telephone = QStringLiteral("02-777-0000");
    record.thumbnailUrl = QStringLiteral("http://portal/thumb/1.jpg");
    record.rating = 4;
    {
        const PoiDetail detail = PoiDetail::fromRecord(record);
        // The detail is destroyed before the checks; the record's thumbnail URL shows up as
        // hasThumbnail 1.
        sendMessage(&dialog, MsgShowPoiDetail, reinterpret_cast<uintptr_t>(&detail), 0);
    }
    auto* businessPage = static_cast<CDetailInfoPopup*>(dialog.page(11));
    EXPECT_EQ(businessPage->detail().name, QStringLiteral("가람 순두부"));
    EXPECT_EQ(businessPage->detail().telephone, QStringLiteral("02-777-0000"));
    EXPECT_EQ(businessPage->detail().hasThumbnail, 1);
    EXPECT_EQ(businessPage->detail().rating, 4);
}

TEST_F(MainDialogTest, SearchStartsFromTheHandSetPositionAndShowsPlacesOnTheMap) {
    MainDialog& dialog = start();
    CanvasView& view = dialog.canvas()->view();
    // A position set by hand on the map view is handed to the search page when it opens.
    view.manualPositionSet = true;
    view.manualLatitude = 37.51;
    view.manualLongitude = 127.01;
    dialog.OnCommand(MainDialog::CmdShowSearch);
    auto* searchPage = static_cast<CSearchVezDlg*>(dialog.page(2));
    EXPECT_EQ(dialog.currentPageIndex(), 2);
    EXPECT_EQ(searchPage->handSetPosition().latitude, 37.51);
    EXPECT_EQ(searchPage->handSetPosition().longitude, 127.01);

    const ReferencePoint place{37.55, 126.99};
    // MsgShowPlace returns to the map and centres it on the place.
    sendMessage(&dialog, MsgShowPlace, reinterpret_cast<uintptr_t>(&place), 0);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    EXPECT_EQ(MapViewState::Instance().centreLatitude, 37.55);
    EXPECT_EQ(MapViewState::Instance().centreLongitude, 126.99);
}

TEST_F(MainDialogTest, PageMessagesSwitchPages) {
    struct Case {
        int from;
        uint32_t message;
        int page;
    };
    // Each case is a start page, a message, and the page expected after it. A sync started from
    // page 5 shows page 4; a cancelled sync shows page 6 from page 4 or 5; MsgAccepted and
    // MsgThumbnailFailed leave the current page.
    const Case cases[] = {{5, MsgSyncStart, 4},        {4, MsgSyncShowMap, 0},
                          {6, MsgSyncShowMap, 0},      {4, MsgSyncCancelled, 6},
                          {5, MsgSyncCancelled, 6},    {4, MsgSyncCompleted, 0},
                          {0, MsgShowContactCard, 10}, {0, MsgShowPoiDetail, 11},
                          {3, MsgAccepted, 3},         {9, MsgThumbnailFailed, 9}};
    MainDialog& dialog = start();
    for (const Case& c : cases) {
        dialog.ShowPage(c.from);
        sendMessage(&dialog, c.message, 0, 0);
        EXPECT_EQ(dialog.currentPageIndex(), c.page) << std::hex << c.message;
    }
}

TEST_F(MainDialogTest, SyncStartsOnTheProgressPageShortlyAfterItIsShown) {
    MainDialog& dialog = start();
    dialog.ShowPage(5);
    sendMessage(&dialog, MsgSyncStart, 0, 0);
    EXPECT_EQ(dialog.currentPageIndex(), 4);
    // The sync page is current at once, and its timer 1 is running so that the sync starts shortly
    // after.
    EXPECT_TRUE(dialog.page(4)->timers().isRunning(1));
}

TEST_F(MainDialogTest, MenuCommandsShowTheirPages) {
    struct Case {
        int command;
        int page;
    };
    // Raw command ids paired with the page each must show; 32810 and 32809 both end on the map.
    const Case cases[] = {{32819, 2}, {32820, 3}, {32823, 5}, {32824, 6}, {32885, 8},
                          {32826, 8}, {32827, 9}, {32810, 0}, {59410, 1}, {32809, 0}};
    MainDialog& dialog = start();
    for (const Case& c : cases) {
        dialog.OnCommand(c.command);
        EXPECT_EQ(dialog.currentPageIndex(), c.page) << c.command;
    }
    // The list view is the one page shown, with its mark alone among the views.
    dialog.OnCommand(MainDialog::CmdListView);
    // After CmdListView only page 1 is visible, and the view marks switch from map to list.
    for (int i = 0; i < MainDialog::PageCount; ++i)
        EXPECT_EQ(dialog.page(i)->isVisible(), i == 1) << i;
    EXPECT_TRUE(dialog.menuBar()->isChecked(MainDialog::CmdListView));
    EXPECT_FALSE(dialog.menuBar()->isChecked(MainDialog::CmdMapView));
}

TEST_F(MainDialogTest, GpsUseFollowsTheSettingAndTheCommand) {
    // A stored GPS use of 1 checks the command at start; each command toggles both the setting and
    // the mark.
    home.write("Orvina.ini", SettingsWithGps);
    MainDialog& dialog = start();
    EXPECT_EQ(AppSettings::Instance().gpsUse, 1);
    EXPECT_TRUE(dialog.menuBar()->isChecked(MainDialog::CmdGpsUse));
    dialog.OnCommand(MainDialog::CmdGpsUse);
    EXPECT_EQ(AppSettings::Instance().gpsUse, 0);
    EXPECT_FALSE(dialog.menuBar()->isChecked(MainDialog::CmdGpsUse));
    dialog.OnCommand(MainDialog::CmdGpsUse);
    EXPECT_EQ(AppSettings::Instance().gpsUse, 1);
    EXPECT_TRUE(dialog.menuBar()->isChecked(MainDialog::CmdGpsUse));
}

TEST_F(MainDialogTest, GpsIsOffByDefault) {
    MainDialog& dialog = start();
    EXPECT_EQ(AppSettings::Instance().gpsUse, 0);
    EXPECT_FALSE(dialog.menuBar()->isChecked(MainDialog::CmdGpsUse));
}

TEST_F(MainDialogTest, AboutShowsTheCompiledVersionAndTheFivePortals) {
    MainDialog& dialog = start();
    dialog.OnCommand(MainDialog::CmdAbout);
    dialog.OnCommand(MainDialog::CmdAboutAlias);
    ASSERT_EQ(messages.size(), 2);
    // The main command and its alias show the same single text.
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Orvina 2.2 Build 48\n")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("Powered by Yahoo\nPowered by Google\n"
                                                    "Powered by Naver\nPowered by Paran\n"
                                                    "Powered by Daum")));
}

TEST_F(MainDialogTest, EveryMenuTextReachesItsCommand) {
    struct Case {
        const char* text;
        int command;
    };
    // Each menu text paired with the raw command id its action carries.
    const Case cases[] = {{"야후맵", 32843},          {"구글맵", 32844},
                          {"네이버맵", 32851},        {"파란맵", 32853},
                          {"다음맵", 32854},          {"GPS 설정", 32885},
                          {"GPS 사용", 32862},        {"현재 위치로 이동", 32863},
                          {"About Orvina...", 32848}, {"검색", 32872},
                          {"초기화", 32882},          {"지인 검색", 32819},
                          {"주소록 가져오기", 32823}, {"현재 위치 저장", 32820},
                          {"GPS 정보 보기", 32827},   {"종료", 32839},
                          {"맵으로 보기", 32810},     {"리스트로 보기", 59410}};
    MainDialog& dialog = start();
    for (const Case& c : cases) {
        const QAction* action = dialog.menuBar()->action(c.command);
        ASSERT_NE(action, nullptr) << c.text;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
    }
}

TEST_F(MainDialogTest, ChosenMenuItemRunsItsCommand) {
    MainDialog& dialog = start();
    // Triggering a menu action has the same effect as OnCommand with its id.
    dialog.menuBar()->action(MainDialog::CmdShowGpsInfo)->trigger();
    EXPECT_EQ(dialog.currentPageIndex(), 9);
    dialog.menuBar()->action(MainDialog::CmdDaum)->trigger();
    EXPECT_EQ(AppSettings::Instance().mapProvider, 5u);
    EXPECT_EQ(checkedProviders(), std::vector<int>{MainDialog::CmdDaum});
}

TEST_F(MainDialogTest, MapPageShowsThePortalsImageOfTheCentre) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    // A local portal server answers every service; the loop below waits up to 15 s for a map image
    // or a recorded failure.
    portal.useForAllServices();
    MainDialog& dialog = start();
    const CVezGraphDlg& canvas = *dialog.canvas();
    const QDeadlineTimer deadline(15000);
    while (!canvas.hasMapImage() && canvas.lastMapFailure() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(canvas.hasMapImage()) << std::hex << canvas.lastMapFailure();
    EXPECT_TRUE(portal.logWith("getCustImg2.php").contains("getCustImg2.php"))
        << portal.log().constData();
    // The fetched image is stored as map.jpg in the home folder, and no box was raised.
    EXPECT_TRUE(QFile::exists(home.filePath("map.jpg")));
    EXPECT_TRUE(messages.isEmpty());

    // The centre the map was drawn around is stored when the program ends.
    stop();
    AppSettings saved;
    ASSERT_TRUE(saved.Load());
    // Compared with EXPECT_DOUBLE_EQ because the saved centre is read back from six-decimal text.
    EXPECT_DOUBLE_EQ(saved.savedLatitude, 37.564825);
    EXPECT_DOUBLE_EQ(saved.savedLongitude, 126.976932);
}

// Services that begin an answer and never end it: the map fetch and the sync workers are
// downloading when the program ends, and it ends at once, leaving no part of an answer.
TEST_F(MainDialogTest, EndingWhileDownloadsNeverEndTakesNoWait) {
    // The server reads a request, sends a header, and then never ends the body, so every download
    // stays open.
    ScriptedServer endless({ScriptedServer::readRequest(),
                            ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n"),
                            ScriptedServer::sendForever("x", 20)});
    ServiceHosts::useDefault(endless.host());
    // Three contacts with business addresses give the sync workers something to download.
    ContactStore contacts(home.filePath(QStringLiteral("contacts")));
    for (int i = 0; i < 3; ++i) {
        Contact contact;
        contact.firstName = QString::number(i);
        contact.business = {QStringLiteral("서울시"), QStringLiteral("중구"),
                            QStringLiteral("명동 %1").arg(i)};
        ASSERT_TRUE(contacts.create(&contact));
    }
    // The program's database is open, as at a real start, so the workers get to their downloads.
    struct OpenDirectory {
        OpenDirectory() { DirectoryStore::Instance().open(); }
        ~OpenDirectory() { DirectoryStore::Instance().close(); }
    } directory;
    MainDialog& dialog = start();
    dialog.OnCommand(MainDialog::CmdStartSync);
    const auto* sync = dynamic_cast<const CSyncDlg*>(dialog.page(SyncPage));
    ASSERT_NE(sync, nullptr);
    // Downloading means the server has a connection and the sync pass has at least one running
    // worker.
    const auto downloading = [&] {
        return endless.connections() > 0 && sync->pass() != nullptr &&
               sync->pass()->runningWorkers() > 0;
    };
    const QDeadlineTimer deadline(10000);
    while (!downloading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(downloading());
    QElapsedTimer timer;
    timer.start();
    stop();
    EXPECT_LT(timer.elapsed(), 5000); // each of the services' waits alone is 10 s
    // Hidden files are listed too, so no leftover partial file goes unseen: no map image, no
    // geoconv file and no ".part" file may remain.
    const QStringList left = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(left.contains(QStringLiteral("map.jpg")));
    for (const QString& name : left)
        EXPECT_FALSE(name.contains(QLatin1String("geoconv")) || name.endsWith(".part"))
            << qPrintable(name);
    AppSettings saved;
    // Even a shutdown during downloads writes a settings file that Load accepts.
    EXPECT_TRUE(saved.Load());
}
