/*
 * Drives the real map page with synthesized taps over acquaintances that exist both as contacts in
 * a vCard folder and as directory rows keyed by the contact's id. The page lays them out, a tap
 * opens the pop-up list of those under it, and picking a row makes the page send
 * MsgShowContactCard to its host. SetUp opens the directory file before the AddressBook is built
 * over it.
 */
#include "MapPageFixture.h"
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "map/Geodesy.h"
#include "map/MapCentreTracker.h"
#include "platform/ContactStore.h"
#include "search/CPopListDlg.h"
#include "support/SynthesizedInput.h"
#include "widgets/CHListBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {
// The map page over the default centre at level 13 (4 m a pixel), against the embedded portal,
// with acquaintances in a real vCard folder and directory file around the centre.
class AcquaintancesOnTheMap : public MapPageFixture {
protected:
    void SetUp() override {
        MapPageFixture::SetUp();
        directory.open(home.filePath(QStringLiteral("Directory.db")));
        // The address book is built only after the directory file has been opened.
        book = std::make_unique<AddressBook>(&receiver, contacts, directory);
    }
    // A contact dx pixels east of the centre, with its directory row.
    int32_t addAt(const QString& name, int dx) {
        Contact contact;
        contact.firstName = name;
        // create fills contact.oid, and that oid as text becomes the directory row's key, so the
        // layer's entry id matches the contact.
        EXPECT_TRUE(contacts.create(&contact));
        // Only the longitude moves, at 4 m a pixel. Every row therefore shares the centre's
        // latitude and the same client row, which the tap test checks for the row 60 pixels out.
        const double longitude =
            OffsetLongitude(DefaultCentreLatitude, DefaultCentreLongitude, dx * 4.0);
        directory.execute(DirectoryStatements::insertSynced(
            QString::number(contact.oid), name, QStringLiteral("서울시중구"),
            QString::asprintf("%f", DefaultCentreLatitude), QString::asprintf("%f", longitude)));
        return int32_t(contact.oid);
    }

    CVezGraphDlg& show() { return showPage({240, 268}, CVezGraphDlg::RefreshSeconds, book.get()); }

    QPoint positionOf(int32_t id) const {
        const AcquaintanceLayer& layer = page->acquaintances();
        for (int i = 0; i < layer.laidOutCount(); ++i) {
            if (layer.laidOutEntry(i).id == id)
                return layer.clientPosition(i);
        }
        ADD_FAILURE() << id << " is not on the map";
        return {};
    }

    QList<int32_t> listed() const {
        QList<int32_t> ids;
        CHListBox* list = page->popList()->list();
        for (int row = 0; row < list->count(); ++row)
            ids.append(list->rowValue(row, 0).value_or(QString()).toInt());
        return ids;
    }

    DirectoryStore directory;
    ContactStore contacts{home.filePath(QStringLiteral("contacts"))};
    std::unique_ptr<AddressBook> book;
};
} // namespace

TEST_F(AcquaintancesOnTheMap, ATapListsTheAcquaintancesUnderItAndAPickOpensTheCard) {
    const int32_t atCentre = addAt(QStringLiteral("가운데"), 0);
    const int32_t beside = addAt(QStringLiteral("옆집"), 8);
    // The offsets are 0, 8 and 60 pixels. A tap 1 pixel right of the centre is 1 and 7 pixels from
    // the first two and 59 from the third, which the list leaves out.
    const int32_t further = addAt(QStringLiteral("건너편"), 60);
    CVezGraphDlg& canvas = show();
    ASSERT_TRUE(canvas.hasMapImage()) << std::hex << canvas.lastMapFailure();
    ASSERT_EQ(canvas.acquaintances().laidOutCount(), 3);
    const QPoint centre = positionOf(atCentre);
    EXPECT_EQ(centre, canvas.view().clientCentre() -
                          QPoint(canvas.view().panOffsetX, canvas.view().panOffsetY));
    EXPECT_EQ(positionOf(further).y(), centre.y());

    // Taps on the map, as the window system delivers them.
    SynthesizedInput::click(&canvas, centre + QPoint(1, 0));
    ASSERT_TRUE(canvas.popList()->isVisible());
    EXPECT_EQ(listed(), QList<int32_t>({atCentre, beside}));
    EXPECT_EQ(canvas.popList()->list()->item(0)->text(), QStringLiteral("가운데"));
    // The list opens at the tap point itself.
    EXPECT_EQ(canvas.popList()->pos(), centre + QPoint(1, 0));
    SynthesizedInput::click(&canvas, centre + QPoint(40, 60)); // no one there: nothing shown
    EXPECT_FALSE(canvas.popList()->isVisible());

    // Calling it directly reopens the list without a synthesized click.
    canvas.showAcquaintancesNear(centre + QPoint(1, 0));
    ASSERT_TRUE(canvas.popList()->isVisible());

    // Selecting row 1 picks the neighbour. The card message reaches the host through the event
    // loop, so the test pumps events for up to five seconds.
    canvas.popList()->list()->setCurrentRow(1);
    const QDeadlineTimer deadline(5000);
    while (host->messages.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(host->messages, std::vector<uint32_t>{MsgShowContactCard});
}
