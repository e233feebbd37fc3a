/*
 * Tests the list of contacts that a sync pass could not put on the map, using the contacts store,
 * directory and runPass of DirectoryFixture. A local PortalServer answers the geocoding requests
 * once useForAllServices points the services at it. removeCardOf deletes vCard files from the
 * store folder, and unplaced renders each listed contact as "name|reason text", so the assertions
 * compare plain strings. The tests check three things: each contact's reason is recorded, an
 * UnplacedOnly pass places the contacts the portal can now find, and entries disappear once their
 * contact leaves the store.
 */
#include "directory/UnplacedContacts.h"

#include "DirectoryFixture.h"
#include "platform/ServiceHosts.h"
#include "support/PortalServer.h"

#include <QDir>
#include <QFile>

namespace {
class UnplacedContactsTest : public DirectoryFixture {
protected:
    void removeCardOf(const QString& firstName) {
        const QDir folder(contacts.folder());
        for (const QString& file : folder.entryList({QStringLiteral("*.vcf")})) {
            QFile card(folder.filePath(file));
            // Matches on the raw bytes of each card, so every card whose content contains the
            // name's UTF-8 bytes is deleted, not only the one with that exact first name.
            if (card.open(QIODevice::ReadOnly) && card.readAll().contains(firstName.toUtf8()))
                QFile::remove(folder.filePath(file));
        }
    }

    QStringList unplaced() {
        QStringList listed;
        for (const UnplacedContacts::Contact& contact : UnplacedContacts(directory).list())
            listed.append(contact.name + u'|' + UnplacedContacts::reasonText(contact.reason));
        return listed;
    }
};
} // namespace

TEST_F(UnplacedContactsTest, ReasonsAreKeptAndRetryPlacesWhatThePortalNowFinds) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    addContact(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("서울시"),
               QStringLiteral("강남구"), QStringLiteral("역삼동 123"));
    addContact(QStringLiteral("무"), QStringLiteral("주소"), QString(), QString(), QString());
    addContact(QStringLiteral("성"), QStringLiteral("춘향"), QStringLiteral("서울시"),
               QStringLiteral("중구"), QStringLiteral("명동2가 1"));

    // With nothing listening on the default host, every geocoding request fails. The two contacts
    // with an address therefore get the fetch-failure reason, not address-not-found.
    ServiceHosts::useDefault(QStringLiteral("127.0.0.1:1")); // no geocoder answers
    ASSERT_TRUE(runPass().completed);
    EXPECT_EQ(unplaced(), QStringList({QStringLiteral("무주소|주소 없음"),
                                       QStringLiteral("성춘향|위치 가져오기 실패"),
                                       QStringLiteral("홍길동|위치 가져오기 실패")}));
    // Nothing was placed, so the directory holds no rows.
    EXPECT_TRUE(rows().isEmpty());

    portal.useForAllServices();
    // With the portal answering, the UnplacedOnly pass visits only the three listed contacts. The
    // two with addresses are geocoded and move from the list into directory rows whose latitude
    // starts with 37.
    const PassRun retry = runPass(false, SyncPass::UnplacedOnly);
    ASSERT_TRUE(retry.completed);
    EXPECT_EQ(retry.outcomes.size(), 3);
    EXPECT_EQ(unplaced(), QStringList({QStringLiteral("무주소|주소 없음")}));
    const QStringList placed = rows();
    ASSERT_EQ(placed.size(), 2);
    EXPECT_TRUE(placed[0].contains(QStringLiteral(";홍길동;서울시강남구역삼동 123;37.")));
    EXPECT_TRUE(placed[1].contains(QStringLiteral(";성춘향;서울시중구명동2가 1;37.")));

    // Nothing left that the portal can place: the retry touches only the one without address.
    EXPECT_EQ(runPass(false, SyncPass::UnplacedOnly).outcomes.size(), 1);
    // The directory rows are unchanged, because the only contact left has no address to geocode.
    EXPECT_EQ(rows(), placed);
}

TEST_F(UnplacedContactsTest, AddressTheGeocoderDoesNotKnowAndContactsThatAreGone) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
    // The portal answers but does not know this address, so the reason is address-not-found rather
    // than the fetch failure seen when no service answers.
    const Contact nowhere =
        addContact(QStringLiteral("이"), QStringLiteral("몽룡"), QStringLiteral("남원시"),
                   QStringLiteral("어딘가"), QStringLiteral("없는동 7"));
    addContact(QStringLiteral("무"), QStringLiteral("주소"), QString(), QString(), QString());
    ASSERT_TRUE(runPass().completed);
    EXPECT_EQ(unplaced(), QStringList({QStringLiteral("무주소|주소 없음"),
                                       QStringLiteral("이몽룡|주소를 찾지 못함")}));

    // A second pass sees both again and keeps them; one removed from the store is dropped.
    ASSERT_TRUE(runPass().completed);
    EXPECT_EQ(unplaced().size(), 2);
    // Deleting the card removes the contact from the store. The next pass then drops it from both
    // the list and ids.
    removeCardOf(QStringLiteral("몽룡"));
    ASSERT_TRUE(runPass().completed);
    EXPECT_EQ(unplaced(), QStringList({QStringLiteral("무주소|주소 없음")}));
    EXPECT_FALSE(UnplacedContacts(directory).ids().contains(nowhere.oid));
}
