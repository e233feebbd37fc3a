/*
 * Checks the acquaintance list page over a contact folder and a directory database in a test home.
 * addContact writes a contact, and addPlaced also writes its synced directory row with a position.
 * runPass runs a SyncPass to its end. The page orders rows by the sort order in AppSettings and
 * shows the name, the composed address, and either a distance or the reason the contact has no
 * place. A tap posts MsgShowContactCard to CardHost, and a retry button places unplaced contacts
 * again. waitUntil polls the event loop with a deadline for the steps that finish later.
 */
#include "search/CVezListDlg.h"

#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncPass.h"
#include "platform/ContactStore.h"
#include "platform/ServiceHosts.h"
#include "search/ContactCard.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"
#include "widgets/CHListBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The main dialog's stand-in, keeping the names of the cards the page opens.
class CardHost : public PageHost {
public:
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        // The card travels as a pointer in wParam, and only its name is kept.
        if (message == MsgShowContactCard)
            cardNames.append(reinterpret_cast<const ContactCard*>(wParam)->name);
        return PageHost::handleMessage(message, wParam, lParam);
    }
    QStringList cardNames;
};

// The list page over a real vCard folder and directory file, 240 x 268.
class ListPage : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    ListPage() : contacts(home.filePath(QStringLiteral("contacts"))) {
        directory.open(home.filePath(QStringLiteral("Directory.db")));
        book = std::make_unique<AddressBook>(nullptr, contacts, directory);
        page = std::make_unique<CVezListDlg>(book.get(), nullptr);
        page->setHandSetPosition({37.5, 127.0});
        // 2 matches neither sort button, so neither starts checked, yet the list still starts by
        // distance. AppSettings is a shared instance, so this also resets whatever an earlier test
        // left behind.
        AppSettings::Instance().listSortOrder = 2;
    }

    int32_t addContact(const QString& last, const QString& first, const QString& street) {
        Contact contact;
        contact.lastName = last;
        contact.firstName = first;
        // An empty street leaves the contact with no business address. The page reports that as
        // "주소 없음" (no address).
        if (!street.isEmpty())
            contact.business = {QStringLiteral("서울시"), QStringLiteral("강남구"), street};
        EXPECT_TRUE(contacts.create(&contact));
        // The oid set by create is the id that listedIds returns.
        return int32_t(contact.oid);
    }

    // A contact with its directory row, as a sync leaves it.
    int32_t addPlaced(const QString& last, const QString& first, double latitude,
                      double longitude) {
        const int32_t id = addContact(last, first, QStringLiteral("역삼동 1"));
        directory.execute(DirectoryStatements::insertSynced(
            QString::number(id), last + first, QStringLiteral("서울시강남구역삼동 1"),
            QString::asprintf("%f", latitude), QString::asprintf("%f", longitude)));
        return id;
    }

    void runPass(SyncPass::Scope scope) {
        SyncPass pass(*book, nullptr, scope);
        QEventLoop loop;
        QObject::connect(&pass, &SyncPass::finished, &loop, &QEventLoop::quit);
        // If start fails the loop is never entered, so a pass that does not start cannot hang the
        // test.
        if (pass.start())
            loop.exec();
    }

    // Polls in 20 ms event slices for at most 30 seconds and returns either way. The assertions
    // that follow catch a timeout.
    static void waitUntil(const std::function<bool()>& done) {
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QPushButton* button(int id) const { return DialogControl::find<QPushButton>(page.get(), id); }

    TestHome home;
    DirectoryStore directory;
    ContactStore contacts;
    std::unique_ptr<AddressBook> book;
    CardHost host;
    std::unique_ptr<CVezListDlg> page;
};
} // namespace

TEST_F(ListPage, SortedByDistanceOrByNameAsTheSettingsSay) {
    const int32_t far = addPlaced(QStringLiteral("가"), QStringLiteral("나다"), 37.55, 127.0);
    const int32_t near = addPlaced(QStringLiteral("하"), QStringLiteral("늘"), 37.501, 127.0);
    const int32_t nowhere = addPlaced(QStringLiteral("나"), QStringLiteral("무"), 0, 0);
    host.show(*page);
    // 0.001 north is nearer than 0.05 north, and the contact at 0, 0 comes last.
    EXPECT_EQ(page->listedIds(), (std::vector<int32_t>{near, far, nowhere}));
    EXPECT_FALSE(button(CVezListDlg::IdByDistance)->isChecked()); // 2: nothing chosen yet
    EXPECT_FALSE(button(CVezListDlg::IdByName)->isChecked());
    // 0.001 degrees of latitude from the handset shows as "111 m".
    EXPECT_EQ(page->rowTexts(0),
              QStringList({QStringLiteral("하늘"), QStringLiteral("서울시강남구역삼동 1"),
                           QStringLiteral("111 m")}));
    EXPECT_EQ(page->list()->count(), 3);

    // Choosing name stores 1 and lists 가나다, 나무, 하늘 in Korean alphabetical order.
    button(CVezListDlg::IdByName)->click();
    EXPECT_EQ(AppSettings::Instance().listSortOrder, 1);
    EXPECT_TRUE(button(CVezListDlg::IdByName)->isChecked());
    EXPECT_FALSE(button(CVezListDlg::IdByDistance)->isChecked());
    EXPECT_EQ(page->listedIds(), (std::vector<int32_t>{far, nowhere, near}));
    // Choosing distance stores 0 and brings back the distance order.
    button(CVezListDlg::IdByDistance)->click();
    EXPECT_EQ(AppSettings::Instance().listSortOrder, 0);
    EXPECT_EQ(page->listedIds(), (std::vector<int32_t>{near, far, nowhere}));
}

TEST_F(ListPage, ATapOpensThatAcquaintancesCard) {
    addPlaced(QStringLiteral("가"), QStringLiteral("나다"), 37.55, 127.0);
    addPlaced(QStringLiteral("하"), QStringLiteral("늘"), 37.501, 127.0);
    host.show(*page);
    // Row 1 by distance is the farther contact, 가나다.
    Q_EMIT page->list()->itemClicked(page->list()->item(1));
    // The card message arrives only after events are processed, so the test waits for it.
    waitUntil([this] { return !host.cardNames.isEmpty(); });
    EXPECT_EQ(host.cardNames, QStringList{QStringLiteral("가나다")});
}

TEST_F(ListPage, UnplacedContactsComeLastWithTheReasonAndRetryPlacesThem) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    const int32_t placed =
        addContact(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("역삼동 123"));
    const int32_t noAddress = addContact(QStringLiteral("무"), QStringLiteral("주소"), QString());
    // Every service points at a host that does not answer, so the pass cannot place the contact
    // that has a street.
    ServiceHosts::useDefault(QStringLiteral("127.0.0.1:1")); // the geocoder does not answer
    runPass(SyncPass::EveryContact);

    host.show(*page);
    // Both contacts are unplaced, and the one without an address is listed first.
    EXPECT_EQ(page->listedIds(), (std::vector<int32_t>{noAddress, placed}));
    EXPECT_EQ(page->rowTexts(0).last(), QStringLiteral("주소 없음"));
    EXPECT_EQ(page->rowTexts(1),
              QStringList({QStringLiteral("홍길동"), QStringLiteral("서울시강남구역삼동 123"),
                           QStringLiteral("위치 가져오기 실패")}));
    QPushButton* retry = button(CVezListDlg::IdRetry);
    EXPECT_FALSE(retry->isHidden());
    EXPECT_EQ(retry->text(), QStringLiteral("다시 시도"));

    // Now the portal answers for every service, so the retry can place the contact with a street.
    portal.useForAllServices();
    retry->click();
    // Waits for both the retry to end and the placed contact to lead the list.
    waitUntil([&] { return !page->isRetrying() && page->listedIds().front() == placed; });
    ASSERT_EQ(page->listedIds(), (std::vector<int32_t>{placed, noAddress}));
    // The distance depends on the portal's answer, so only the Km unit is checked.
    EXPECT_TRUE(page->rowTexts(0).last().endsWith(QStringLiteral(" Km")))
        << qPrintable(page->rowTexts(0).last());
    EXPECT_EQ(page->rowTexts(1).last(), QStringLiteral("주소 없음"));
    EXPECT_FALSE(retry->isHidden()); // the one without an address is still there to retry
}
