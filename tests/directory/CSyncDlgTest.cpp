/*
 * Tests the sync page CSyncDlg, shown in a PageHost. A test starts a pass by calling OnTimer with
 * StartTimerId, the same call the page's start timer makes. It then runs the event loop until the
 * page posts a message to the host. Message boxes go through a presenter that records their text
 * and answers OK. The tests check the count label, the progress bar, the number of running workers
 * (at most five), cancelling, an empty contact list and a repeated start.
 */
#include "directory/CSyncDlg.h"

#include "DirectoryFixture.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/SyncPass.h"
#include "platform/MessageBox.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The widget tests of this folder need a QApplication before any fixture makes a plain core one.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureGuiApplication(); }
};
// Registering the environment during static initialisation lets gtest create the QApplication
// before any fixture runs.
const auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The page with its timer handler in reach, so a test starts the pass as timer 1 does.
class SyncPageUnderTest : public CSyncDlg {
public:
    using CSyncDlg::CSyncDlg;
    using CSyncDlg::OnTimer;
};

class SyncPage : public DirectoryFixture {
protected:
    void SetUp() override {
        // Replacing the presenter keeps a modal box from blocking the test. TearDown restores the
        // default, so later tests are unaffected.
        MessageBox::setPresenter([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return int(MessageBox::IdOk);
        });
        host.show(page);
    }
    void TearDown() override { MessageBox::setPresenter({}); }

    void addContacts(int count) {
        for (int i = 0; i < count; ++i)
            addContact(QStringLiteral("김"), QString::number(i), {}, {}, {});
    }
    void start() { page.OnTimer(CSyncDlg::StartTimerId); }
    void cancel() { DialogControl::find<QPushButton>(&page, CSyncDlg::IdCancel)->click(); }
    // Runs the event loop until the page has told the main dialog something.
    void waitForMessage() {
        // The 20-second deadline turns a hang into a failure instead of a blocked run.
        const QDeadlineTimer deadline(20000);
        while (host.messages.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QString count() const { return DialogControl::find<QLabel>(&page, CSyncDlg::IdCount)->text(); }
    const QProgressBar& bar() const {
        return *DialogControl::find<QProgressBar>(&page, CSyncDlg::IdProgress);
    }
    int running() const { return page.pass()->runningWorkers(); }

    PageHost host;
    SyncPageUnderTest page{book.get(), nullptr};
    QStringList boxes;
};
} // namespace

TEST(SyncPageText, CountText) {
    EXPECT_EQ(CSyncDlg::countText(0, 12), "(0/12)");
    EXPECT_EQ(CSyncDlg::countText(5, 12), "(5/12)");
}

TEST_F(SyncPage, ThreeContacts) {
    addContacts(3);
    start();
    // Right after the start, all three workers are already running and the count shows 3/3.
    EXPECT_EQ(running(), 3);
    EXPECT_EQ(count(), "(3/3)");
    EXPECT_EQ(bar().maximum(), 3);
    EXPECT_EQ(bar().value(), 3);
    waitForMessage();
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncCompleted});
    EXPECT_EQ(count(), "(3/3)");
    EXPECT_EQ(running(), 0);
    // Before the map comes back, the user learns that none of them could be placed, and why.
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8("지도에 표시한 지인: 0명\n"
                                                   "위치를 찾지 못한 지인: 3명\n"
                                                   " - 주소 없음: 3명")});
}

TEST_F(SyncPage, TwelveContactsFiveAtATime) {
    addContacts(12);
    start();
    // Twelve contacts start only five workers; the rest wait for free slots.
    EXPECT_EQ(running(), 5);
    EXPECT_EQ(count(), "(5/12)");
    EXPECT_EQ(bar().maximum(), 12);
    EXPECT_EQ(bar().value(), 4);
    waitForMessage();
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncCompleted});
    EXPECT_EQ(count(), "(12/12)");
    EXPECT_EQ(bar().value(), 12);
}

TEST_F(SyncPage, CancelWhileFiveRunEndsOnTheNoticePage) {
    // Cancelling once or twice must both end with a single MsgSyncCancelled message.
    const std::pair<const char*, int> rows[] = {{"once", 1}, {"twice", 2}};
    for (const auto& [name, presses] : rows) {
        addContacts(12);
        host.messages.clear();
        start();
        for (int i = 0; i < presses; ++i)
            cancel();
        waitForMessage();
        EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncCancelled}) << name;
        // After the cancel, no report from a worker may advance the progress bar beyond 4.
        EXPECT_EQ(bar().value(), 4) << name; // no report advanced the pass
        EXPECT_EQ(running(), 0) << name;
    }
}

TEST_F(SyncPage, NoContactsGoesBackToTheMapAndDeletesNothing) {
    insertRow(7, QStringLiteral("지난번"), QStringLiteral("서울시"));
    start();
    // With no contacts, the page sends MsgSyncShowMap at once, with no need to wait. It leaves the
    // earlier row in place and shows the no-contacts text.
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncShowMap});
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(boxes, QStringList{CSyncDlg::noContactsText()});
}

TEST_F(SyncPage, ASecondRequestWhileAPassRunsIsIgnored) {
    addContacts(7);
    start();
    // The second start comes while five workers are still busy, and it must change nothing.
    start();
    EXPECT_EQ(running(), 5);
    EXPECT_TRUE(host.messages.empty());
    waitForMessage();
    // The extra processEvents call would let a second completion message arrive, if one were sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgSyncCompleted});
    EXPECT_EQ(count(), "(7/7)");
}
