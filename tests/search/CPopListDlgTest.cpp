/*
 * Tests CPopListDlg, a small popup list of acquaintances built on an AddressBook backed by a
 * ContactStore and a DirectoryStore in a TestHome. Owner stands in for the map canvas: it copies
 * each ContactCard sent with MsgShowContactCard, and the photo it points to, while the send lasts.
 * The fixture builds the stores, then the book, then the popup, and Create makes the 240 by 268
 * owner its parent. Tests cover placement and emptying, row drawing, and whether pressing a row
 * opens the matching contact's card.
 */
#include "search/CPopListDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "app/ProgramResources.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStore.h"
#include "map/PictureIds.h"
#include "platform/ContactStore.h"
#include "search/ContactCard.h"
#include "support/GuiApplication.h"
#include "support/TestHome.h"
#include "widgets/CHListBox.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The map canvas's place: keeps the cards the popup sends while each send lasts.
class Owner : public QWidget, public MessageHandler {
public:
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t) override {
        if (message == MsgShowContactCard) {
            // wParam carries a pointer to the card, which is copied at once.
            const auto& card = *reinterpret_cast<const ContactCard*>(wParam);
            cards.push_back(card);
            // The photo is copied too, since its pointer is used only during this call; a null
            // photo is kept as an empty image.
            photos.push_back(card.photo != nullptr ? *card.photo : QImage());
        }
        return 0;
    }
    std::vector<ContactCard> cards;
    std::vector<QImage> photos;
};

class CPopListDlgTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // contacts is built from a path under home, which relies on home being declared before
    // contacts.
    CPopListDlgTest() : contacts(home.filePath(QStringLiteral("contacts"))) {
        // The directory is opened before the AddressBook that uses it is built.
        directory.open();
        book = std::make_unique<AddressBook>(nullptr, contacts, directory);
        popup = std::make_unique<CPopListDlg>(book.get(), nullptr);
        // The owner's size bounds where placeAt may put the popup.
        owner.resize(240, 268);
        popup->Create(&owner);
        owner.show();
        popup->show();
    }

    Contact addContact() {
        Contact contact;
        contact.lastName = QStringLiteral("홍");
        contact.firstName = QStringLiteral("길동");
        contact.company = QStringLiteral("오르비나");
        contact.email = QStringLiteral("hong@example.kr");
        contact.mobilePhone = QStringLiteral("010-1234-5678");
        contact.business = {QStringLiteral("서울특별시"), QStringLiteral("중구"),
                            QStringLiteral("태평로1가 31")};
        // A 100 by 50 red PNG is stored as the contact's photo, which the card later carries at 50
        // by 25.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer png(&contact.photo);
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        EXPECT_TRUE(contacts.create(&contact));
        return contact;
    }
    void press(QPoint point) {
        QWidget* viewport = popup->list()->viewport();
        QMouseEvent event(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        QCoreApplication::processEvents();
    }

    TestHome home;
    ContactStore contacts;
    DirectoryStore directory;
    std::unique_ptr<AddressBook> book;
    Owner owner;
    std::unique_ptr<CPopListDlg> popup;
};
} // namespace

TEST_F(CPopListDlgTest, PlacedAtTheTapInsideItsOwnerAndEmptied) {
    popup->placeAt({50, 60});
    popup->addAcquaintance(7, QStringLiteral("홍길동"), QStringLiteral("350m"));
    // The 90 by 80 popup is placed with its corner at the tap.
    EXPECT_EQ(popup->geometry(), QRect(50, 60, 90, 80));
    CHListBox* list = DialogControl::find<CHListBox>(popup.get(), CPopListDlg::ListId);
    ASSERT_EQ(list, popup->list());
    EXPECT_EQ(list->geometry(), popup->rect());
    EXPECT_EQ(list->itemHeight(), 30);
    EXPECT_EQ(list->rowSpacing(), 0);
    EXPECT_EQ(list->count(), 1);
    // Column 0 of a row holds the acquaintance's id as text.
    EXPECT_EQ(list->rowValue(0, 0), QStringLiteral("7"));

    popup->placeAt({230, 260});
    // A tap at (230, 260) would run past the 240 by 268 owner, so the popup moves to x = 240 - 90
    // = 150 and y = 268 - 80 = 188.
    EXPECT_EQ(popup->geometry(), QRect(150, 188, 90, 80));
    // placeAt also empties the list.
    EXPECT_EQ(list->count(), 0);

    popup->addAcquaintance(7, QStringLiteral("홍길동"));
    popup->hide();
    EXPECT_EQ(list->count(), 0) << "emptied when hidden";
}

TEST_F(CPopListDlgTest, RowsShowTheBackgroundBitmapsAndThePlaceholder) {
    popup->placeAt({0, 0});
    popup->addAcquaintance(1, QStringLiteral("가"));
    popup->addAcquaintance(2, QStringLiteral("나"));
    const QPixmap normal = ProgramResources::picture(PictureId::ListRowBackground);
    const QPixmap selected = ProgramResources::picture(PictureId::ListRowSelected);
    const QPixmap placeholder = ProgramResources::picture(PictureId::PhotoPlaceholder);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(selected.isNull());
    ASSERT_FALSE(placeholder.isNull());
    const QRect row(0, 0, 90, 30);
    const auto drawn = [&](int index, bool isSelected) {
        QImage image(row.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        popup->list()->drawItem(painter, index, row, isSelected);
        return image;
    };
    const auto scaledTo = [&](const QPixmap& pixmap, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        QPainter(&image).drawPixmap(QRect(QPoint(), size), pixmap);
        return image;
    };
    // Right of the text, only the background shows.
    const QPoint plain(88, 15);
    EXPECT_EQ(drawn(0, false).pixel(plain), scaledTo(normal, row.size()).pixel(plain));
    EXPECT_EQ(drawn(1, false).pixel(plain), scaledTo(normal, row.size()).pixel(plain));
    EXPECT_EQ(drawn(1, true).pixel(plain), scaledTo(selected, row.size()).pixel(plain));
    // The photo's place holds the placeholder.
    const QImage photo = scaledTo(placeholder, {26, 26});
    // With no photo, the placeholder fills the 26 by 26 square at (2, 2).
    EXPECT_EQ(drawn(0, false).copy(2, 2, 26, 26), photo);
}

TEST_F(CPopListDlgTest, PickingARowOpensThatAcquaintancesCard) {
    const Contact contact = addContact();
    popup->placeAt({0, 0});
    // The other id goes first, so only pressing row 1 picks the stored contact.
    popup->addAcquaintance(int32_t(contact.oid) + 1, QStringLiteral("다른 사람"));
    popup->addAcquaintance(int32_t(contact.oid), QStringLiteral("홍길동"));
    press(popup->list()->visualItemRect(popup->list()->item(1)).center());
    ASSERT_EQ(owner.cards.size(), 1u);
    const ContactCard& card = owner.cards.front();
    EXPECT_EQ(card.name, QStringLiteral("홍길동"));
    EXPECT_EQ(card.company, QStringLiteral("오르비나"));
    // The address parts are joined with no separator, as the expected text shows.
    EXPECT_EQ(card.address, QStringLiteral("서울특별시중구태평로1가 31"));
    EXPECT_EQ(card.email, QStringLiteral("hong@example.kr"));
    EXPECT_EQ(card.mobile, QStringLiteral("010-1234-5678"));
    // The 100 by 50 photo arrives at 50 by 25, half size with the same aspect.
    EXPECT_EQ(owner.photos.front().size(), QSize(50, 25));
}

TEST_F(CPopListDlgTest, UnknownAcquaintancesOpenNothing) {
    popup->placeAt({0, 0});
    // An id with no contact sends no card.
    popup->addAcquaintance(4242, QStringLiteral("없는 사람"));
    press(popup->list()->visualItemRect(popup->list()->item(0)).center());
    EXPECT_TRUE(owner.cards.empty());
}
