/*
 * Drives the contact sync through the real main dialog. Each test sets up a 240x320 screen, fresh
 * settings, a message presenter that answers OK, and three contacts without address in the store,
 * and only then creates the main window. Each test then moves between the dialog's stacked pages
 * with commands and button clicks, and the page constants are the stack indexes the assertions
 * compare. Because the contacts have no address, the sync pass has nothing to geocode and needs no
 * network, so waitForPage can simply poll until the dialog is back on the map.
 */
#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/MainApp.h"
#include "app/MainDialog.h"
#include "directory/CSyncInitDlg.h"
#include "directory/CSyncMethodDlg.h"
#include "platform/ContactStore.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "support/GuiApplication.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
constexpr int MapPage = 0;
constexpr int SyncPage = 4;
constexpr int SyncInitPage = 5;
constexpr int SyncMethodPage = 6;

class SyncThroughMainDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        ScreenMetrics::configure({240, 320});
        AppSettings::Instance() = AppSettings();
        // Every message box is answered at once with OK, so no modal prompt blocks the test.
        // TearDown clears the presenter so that later suites get the default again.
        MessageBox::setPresenter([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        ContactStore contacts(home.filePath(QStringLiteral("contacts")));
        for (int i = 0; i < 3; ++i) {
            Contact contact; // no address: the workers store nothing and need no network
            contact.firstName = QString::number(i);
            ASSERT_TRUE(contacts.create(&contact));
        }
        // Created after the settings, presenter and contacts are in place.
        app.CreateMainWindow();
    }
    void TearDown() override { MessageBox::setPresenter({}); }

    MainDialog& dialog() { return *app.mainDialog(); }
    void click(int page, int id) {
        DialogControl::find<QPushButton>(dialog().page(page), id)->click();
    }
    // Spins the event loop in 20 ms slices until the wanted page shows or 20 seconds pass. The
    // return from the sync page only happens while events are processed, so a plain check would
    // see the sync page still showing.
    bool waitForPage(int index) {
        const QDeadlineTimer deadline(20000);
        while (dialog().currentPageIndex() != index && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return dialog().currentPageIndex() == index;
    }

    TestHome home;
    MainApp app;
};
} // namespace

TEST_F(SyncThroughMainDialog, NextRunsThePassAndReturnsToTheMap) {
    dialog().OnCommand(MainDialog::CmdShowSyncInit);
    ASSERT_EQ(dialog().currentPageIndex(), SyncInitPage);
    click(SyncInitPage, CSyncInitDlg::IdNext);
    // Next switches to the sync page at once. The pass then finishes on its own and brings the
    // dialog back to the map.
    EXPECT_EQ(dialog().currentPageIndex(), SyncPage);
    EXPECT_TRUE(waitForPage(MapPage));
}

TEST_F(SyncThroughMainDialog, CancelLeadsToTheNoticeAndItsOkToTheMap) {
    dialog().OnCommand(MainDialog::CmdShowSyncInit);
    click(SyncInitPage, CSyncInitDlg::IdCancel);
    // Cancel skips the pass and shows the notice page, whose OK button leads back to the map
    // without waiting.
    EXPECT_EQ(dialog().currentPageIndex(), SyncMethodPage);
    click(SyncMethodPage, CSyncMethodDlg::IdOk);
    EXPECT_EQ(dialog().currentPageIndex(), MapPage);
}
