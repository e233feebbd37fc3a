/*
 * Drives the search page end to end over a contact folder and a directory database created in a
 * test home. addAcquaintance writes a contact and its synced directory row with a position. search
 * types the text, picks a kind and presses OK, and the results appear in a CSearchPopup panel
 * reached through the page. Tests read that panel's rows, headings and geometry, and tap rows by
 * emitting the tree's signals. MapHost copies the place carried by each MsgShowPlace before
 * passing the message on. Message boxes go to a presenter that records them and answers OK, so no
 * test waits on a dialog.
 */
#include "search/CSearchVezDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "platform/ContactStore.h"
#include "platform/MessageBox.h"
#include "search/CPopupDlg.h"
#include "search/CSearchPopup.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The main dialog's stand-in, keeping the place a "약도" tap asks for.
class MapHost : public PageHost {
public:
    // The host is 240 x 268, the size that the panel and card geometry checks below are built on.
    MapHost() : PageHost({240, 268}) {}
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        // wParam carries a pointer to the ReferencePoint. The point is copied here, so the later
        // checks do not depend on that pointer.
        if (message == MsgShowPlace)
            shownPlace = *reinterpret_cast<const ReferencePoint*>(wParam);
        return PageHost::handleMessage(message, wParam, lParam);
    }
    ReferencePoint shownPlace;
};

// The search page over a real vCard folder and directory file, as a sync leaves them.
class SearchPage : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // contacts is built in the initializer list from a path inside home. This works because home
    // is declared first and so is constructed first.
    SearchPage() : contacts(home.filePath(QStringLiteral("contacts"))) {
        directory.open(home.filePath(QStringLiteral("Directory.db")));
        // The book reads both stores. It is created before the page, which is given a raw pointer
        // to it.
        book = std::make_unique<AddressBook>(nullptr, contacts, directory);
        page = std::make_unique<CSearchVezDlg>(book.get(), nullptr);
        // All distances and directions in the results are measured from this handset position.
        page->setHandSetPosition({37.5, 127.0});
        // Each box is recorded as "caption|text" and answered with OK, so refusals can be compared
        // as plain strings.
        MessageBox::setPresenter([this](const MessageBox::Request& request) {
            shownMessages.append(request.caption + u'|' + request.text);
            return int(MessageBox::IdOk);
        });
    }
    // The presenter is reset so that later tests do not call into this destroyed fixture.
    ~SearchPage() override { MessageBox::setPresenter({}); }

    // A contact and its directory row at the position.
    void addAcquaintance(const QString& last, const QString& first, const QString& street,
                         double latitude, double longitude) {
        Contact contact;
        contact.lastName = last;
        contact.firstName = first;
        contact.company = first + QStringLiteral(" 상사");
        // The email and mobile number take the count of contacts already in the folder, so the
        // first acquaintance gets 0 in both and the second gets 1.
        contact.email = QStringLiteral("%1@example.org").arg(contacts.items().count());
        contact.mobilePhone = QStringLiteral("010-1234-000%1").arg(contacts.items().count());
        contact.business = {QStringLiteral("서울시"), QStringLiteral("강남구"), street};
        ASSERT_TRUE(contacts.create(&contact));
        // The directory row is keyed by the contact's oid and holds its display name, composed
        // address and coordinates printed with %f. A row at 0, 0 shows empty distance, direction
        // and map cells in the results.
        directory.execute(DirectoryStatements::insertSynced(
            QString::number(contact.oid), AddressBook::displayName(contact),
            AddressBook::composedAddress(contact), QString::asprintf("%f", latitude),
            QString::asprintf("%f", longitude)));
    }

    // Text first, then kind, then OK. The kind is set on every call, so a search never reuses the
    // previous kind.
    void search(const QString& text, int kind) {
        DialogControl::find<QLineEdit>(page.get(), CSearchVezDlg::IdText)->setText(text);
        DialogControl::find<QComboBox>(page.get(), CSearchVezDlg::IdKind)->setCurrentIndex(kind);
        DialogControl::find<QPushButton>(page.get(), CSearchVezDlg::IdOk)->click();
    }

    QTreeWidget* resultList() const {
        // Valid only after a search has opened a panel, because resultPanel is null before that.
        return DialogControl::find<QTreeWidget>(page->resultPanel(), CSearchPopup::IdList);
    }

    // Each row is flattened to its ColumnCount cells joined with '|', so empty cells still show up
    // as separators.
    QStringList shownRows() const {
        QStringList rows;
        for (int i = 0; i < resultList()->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < CSearchPopup::ColumnCount; ++column)
                cells.append(resultList()->topLevelItem(i)->text(column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // Declaration order is construction order: the home folder exists before the stores open files
    // in it. In reverse, page is destroyed before book and the stores it reads.
    TestHome home;
    DirectoryStore directory;
    ContactStore contacts;
    std::unique_ptr<AddressBook> book;
    MapHost host;
    std::unique_ptr<CSearchVezDlg> page;
    QStringList shownMessages;
};
} // namespace

TEST_F(SearchPage, EmptyTextIsRefusedWithTheKindsWording) {
    host.show(*page);
    // The title is "통합검색" (integrated search). The kinds are name and then address, and name is
    // chosen first.
    EXPECT_EQ(DialogControl::find<QLabel>(page.get(), DialogControl::TitleId)->text(),
              QStringLiteral("통합검색"));
    auto* kind = DialogControl::find<QComboBox>(page.get(), CSearchVezDlg::IdKind);
    ASSERT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->itemText(0), QStringLiteral("이름"));
    EXPECT_EQ(kind->itemText(1), QStringLiteral("주소"));
    EXPECT_EQ(kind->currentIndex(), 0);
    // Empty text is refused with an error whose wording follows the kind: enter a name, then enter
    // an address. No panel is made.
    search(QString(), 0);
    search(QString(), 1);
    EXPECT_EQ(shownMessages, QStringList({QStringLiteral("ERROR|이름을 입력하세요"),
                                          QStringLiteral("ERROR|주소를 입력하세요")}));
    EXPECT_EQ(page->resultPanel(), nullptr);
    search(QStringLiteral(" "), 1); // blanks are a text: the panel opens, with no one to list
    ASSERT_NE(page->resultPanel(), nullptr);
    EXPECT_EQ(resultList()->topLevelItemCount(), 0);
}

TEST_F(SearchPage, ResultsNearestFirstInFiveEqualColumnsOverThePage) {
    // Seen from the handset at 37.5, 127.0, the first acquaintance is 0.01 north and 0.0127 east
    // and the second is 0.01 south. The third, at 0, 0, has no position.
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("역삼동 1"), 37.51,
                    127.0127);
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길순"), QStringLiteral("역삼동 2"), 37.49,
                    127.0);
    addAcquaintance(QStringLiteral("고"), QStringLiteral("길동"), QStringLiteral("역삼동 3"), 0, 0);
    host.show(*page);
    // "ㄱㄷ" are the leading consonants of both 길동 names, so 길순 is left out. The acquaintance
    // without a position comes last, with empty cells.
    search(QStringLiteral("ㄱㄷ"), 0);
    CSearchPopup* panel = page->resultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The panel covers the page exactly.
    EXPECT_EQ(panel->geometry(), page->rect());
    // The first cell is not the row's position. These rows show 1 and 3, and the single row below
    // shows 2, matching the order in which the acquaintances were added.
    EXPECT_EQ(shownRows(), QStringList({QStringLiteral("1|홍길동|1.5 Km|북동|보기"),
                                        QStringLiteral("3|고길동|||")}));
    // The query has no space, yet it matches the street that has one.
    search(QStringLiteral("역삼동2"), 1); // a new panel in place of the first
    panel = page->resultPanel();
    EXPECT_EQ(shownRows(), QStringList({QStringLiteral("2|홍길순|1.1 Km|남|보기")}));

    QTreeWidget* list = resultList();
    const QStringList headings = {QStringLiteral("번호"), QStringLiteral("이름"),
                                  QStringLiteral("거리"), QStringLiteral("방향"),
                                  QStringLiteral("약도")};
    for (int column = 0; column < CSearchPopup::ColumnCount; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headings[column]);
        // Each column gets an equal fifth of the list's width less 4. For a 240-wide list that is
        // (240 - 4) / 5 = 47.
        EXPECT_EQ(list->columnWidth(column), (list->width() - 4) / 5);
    }
    // The list above, "확인" centred below it, 5 pixels off the bottom.
    auto* confirm = DialogControl::find<QPushButton>(panel, CSearchPopup::IdConfirm);
    EXPECT_EQ(confirm->text(), QStringLiteral("확인"));
    // The list fills the top at full width. Its height leaves room for the button plus 10, and the
    // button's bottom is at 268 - 5 - 1 = 262.
    EXPECT_EQ(list->geometry(), QRect(0, 0, 240, 268 - confirm->height() - 10));
    EXPECT_EQ(confirm->geometry().bottom(), 268 - 5 - 1);
    EXPECT_NEAR(confirm->geometry().center().x(), 120, 1);
    panel->resize(240, 200); // a layout again does not shrink the button again
    // The width stays at 240 / 3 - 5 = 75 after the resize.
    EXPECT_EQ(confirm->width(), 240 / 3 - 5);

    // OK hides only the panel, and the page beneath stays visible.
    confirm->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(SearchPage, DoubleTapOpensTheCardOfThatRowAndItsOkClosesIt) {
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("역삼동 1"), 37.51,
                    127.0127);
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길순"), QStringLiteral("역삼동 2"), 37.49,
                    127.0);
    host.show(*page);
    // "홍길" matches both acquaintances. Nearest first puts the one 1.1 Km away at row 0, so row 1
    // is the one 1.5 Km away.
    search(QStringLiteral("홍길"), 0);
    QTreeWidgetItem* second = resultList()->topLevelItem(1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->text(1), QStringLiteral("홍길동"));
    // The signal is emitted directly, with column 1, in the same way a double tap on that row
    // would emit it.
    Q_EMIT resultList()->itemDoubleClicked(second, 1);

    CSearchPopup* panel = page->resultPanel();
    CPopupDlg* card = panel->card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->parentWidget(), panel);
    // Margins are a tenth of each side, 24 = 240 / 10 and 26 = 268 / 10, which leaves 192 x 216
    // for the card.
    EXPECT_EQ(card->geometry(), QRect(24, 26, 192, 216)); // the middle 80 %
    // The card's values come from the stored contact: the company, the address parts joined
    // without separators, and the email and mobile built for the first acquaintance.
    EXPECT_EQ(card->card().name, QStringLiteral("홍길동"));
    EXPECT_EQ(card->card().company, QStringLiteral("길동 상사"));
    EXPECT_EQ(card->card().address, QStringLiteral("서울시강남구역삼동 1"));
    EXPECT_EQ(card->card().email, QStringLiteral("0@example.org"));
    EXPECT_EQ(card->card().mobile, QStringLiteral("010-1234-0000"));

    EXPECT_EQ(DialogControl::find<QLabel>(card, CPopupDlg::IdName)->text(),
              QStringLiteral("홍길동"));
    // The card's OK hides only the card and returns to the panel.
    DialogControl::find<QPushButton>(card, CPopupDlg::IdOk)->click();
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(SearchPage, MapCellAsksForTheMapCentredOnThatAcquaintance) {
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("역삼동 1"), 37.51,
                    127.0127);
    addAcquaintance(QStringLiteral("고"), QStringLiteral("길동"), QStringLiteral("역삼동 3"), 0, 0);
    host.show(*page);
    search(QStringLiteral("길동"), 0);
    // Row 1 has no position, and row 0's name cell is not the map cell, so neither click posts
    // anything.
    Q_EMIT resultList()->itemClicked(resultList()->topLevelItem(1), CSearchPopup::ColumnMap);
    Q_EMIT resultList()->itemClicked(resultList()->topLevelItem(0), CSearchPopup::ColumnName);
    EXPECT_TRUE(host.messages.empty()); // no position, or not the map cell
    Q_EMIT resultList()->itemClicked(resultList()->topLevelItem(0), CSearchPopup::ColumnMap);
    // Only the map cell of a placed row posts MsgShowPlace. It carries that row's coordinates, not
    // the handset's.
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgShowPlace});
    EXPECT_DOUBLE_EQ(host.shownPlace.latitude, 37.51);
    EXPECT_DOUBLE_EQ(host.shownPlace.longitude, 127.0127);
}

// Leaving the page and coming back starts at the form again, with the last text selected so
// that typing replaces it, not at the last results.
TEST_F(SearchPage, ShowingThePageAgainStartsAtTheForm) {
    addAcquaintance(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("역삼동 1"), 37.51,
                    127.0127);
    host.show(*page);
    search(QStringLiteral("홍"), 0);
    ASSERT_TRUE(page->resultPanel()->isVisible());
    // Hiding and showing again mimics leaving the page and returning to it.
    page->hide();
    host.show(*page);
    EXPECT_FALSE(page->resultPanel()->isVisible());
    auto* text = DialogControl::find<QLineEdit>(page.get(), CSearchVezDlg::IdText);
    EXPECT_EQ(text->selectedText(), QStringLiteral("홍"));
}
