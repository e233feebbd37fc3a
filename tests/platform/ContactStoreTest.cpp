/*
 * Tests ContactStore, which keeps contacts as vCard files in a folder and must be opened with
 * logon. create gives each contact an object id greater than the last one. items() lists contacts
 * with 1-based positions in creation order, and itemFromOid finds a contact by its id. The tests
 * check that ids and order survive reopening, that a card file removed from outside the store
 * frees no id, and that creating and reading from five threads loses nothing.
 */
#include "platform/ContactStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
const QString Fixtures = QStringLiteral(ORVINA_FIXTURE_DIR "/vcard/");

Contact person(const QString& first, const QString& street) {
    Contact contact;
    contact.firstName = first;
    contact.business.street = street;
    return contact;
}

// Walks positions 1 through count. The check sits inside the loop, so a position that cannot be
// read fails the calling test.
QStringList namesInOrder(const ContactItems& items) {
    QStringList names;
    for (int i = 1; i <= items.count(); ++i) {
        Contact contact;
        EXPECT_TRUE(items.item(i, &contact));
        names.append(contact.firstName);
    }
    return names;
}
} // namespace

TEST(ContactStore, CreatedContactsKeepTheirIdsAndOrder) {
    QTemporaryDir folder;
    uint32_t firstId = 0;
    {
        // The first store is in its own scope, so it is destroyed before a second store opens the
        // same folder.
        ContactStore store(folder.path());
        ASSERT_TRUE(store.logon());
        Contact a = person(QStringLiteral("가"), QStringLiteral("역삼동 1"));
        Contact b = person(QStringLiteral("나"), QStringLiteral("역삼동 2"));
        ASSERT_TRUE(store.create(&a));
        ASSERT_TRUE(store.create(&b));
        EXPECT_NE(a.oid, 0u);
        EXPECT_GT(b.oid, a.oid);
        firstId = a.oid;
    }
    ContactStore reopened(folder.path());
    ASSERT_TRUE(reopened.logon());
    const ContactItems items = reopened.items();
    EXPECT_EQ(namesInOrder(items), (QStringList{QStringLiteral("가"), QStringLiteral("나")}));
    Contact found;
    ASSERT_TRUE(reopened.itemFromOid(firstId, &found));
    EXPECT_EQ(found.oid, firstId);
    EXPECT_EQ(found.business.street, QStringLiteral("역삼동 1"));
    // Positions run from 1 to count, so 0 and count+1 are both refused.
    EXPECT_FALSE(items.item(0, &found));
    EXPECT_FALSE(items.item(3, &found));
}

TEST(ContactStore, ImportStoresEachCardAndIdsSurviveDeletion) {
    QTemporaryDir folder;
    ContactStore store(folder.path());
    ASSERT_TRUE(store.logon());
    // importFile returns the number of cards stored, or -1 when the file cannot be read.
    EXPECT_EQ(store.importFile(Fixtures + QStringLiteral("multi-export.vcf")), 3);
    EXPECT_EQ(store.importFile(Fixtures + QStringLiteral("missing.vcf")), -1);
    ContactItems items = store.items();
    ASSERT_EQ(items.count(), 3);
    Contact first;
    Contact last;
    ASSERT_TRUE(items.item(1, &first));
    ASSERT_TRUE(items.item(3, &last));

    // A card removed by hand (or by a sync tool) frees no id for reuse and shifts nobody's id.
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.vcf")});
    // A separate store reads each card file to find the one holding the first contact, and that
    // file is deleted directly.
    for (const QString& file : files) {
        Contact probe;
        ContactStore(folder.path()).readCard(file, 0, &probe);
        if (probe.lastName + probe.firstName == first.lastName + first.firstName)
            QFile::remove(folder.filePath(file));
    }
    // The deleted contact's id no longer resolves, while the last contact keeps its id. The new
    // contact gets an id above every earlier one, and the count stays 3: three, minus one, plus
    // one.
    EXPECT_FALSE(store.itemFromOid(first.oid, &first));
    Contact again;
    ASSERT_TRUE(store.itemFromOid(last.oid, &again));
    EXPECT_EQ(again.firstName, last.firstName);
    Contact added = person(QStringLiteral("새"), QString());
    ASSERT_TRUE(store.create(&added));
    EXPECT_GT(added.oid, last.oid);
    EXPECT_EQ(store.items().count(), 3);
}

// Twenty contacts named "0" to "19" are created first, so position i holds the name i-1. Each
// worker reads every position of that listing.
TEST(ContactStore, FiveWorkersReadWhileOthersWrite) {
    QTemporaryDir folder;
    ContactStore store(folder.path());
    ASSERT_TRUE(store.logon());
    for (int i = 0; i < 20; ++i) {
        Contact contact = person(QString::number(i), QStringLiteral("역삼동 %1").arg(i));
        ASSERT_TRUE(store.create(&contact));
    }
    const ContactItems items = store.items();
    std::atomic<int> readFailures{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 1; i <= items.count(); ++i) {
                Contact contact;
                if (!items.item(i, &contact) || contact.firstName != QString::number(i - 1))
                    ++readFailures;
                // i runs from 1 to 20, so i % 5 takes each value from 0 to 4 four times. Each of
                // the five workers therefore creates four contacts, 20 in all.
                if (i % 5 == w) {
                    Contact created = person(QStringLiteral("w%1").arg(w), QString());
                    if (!store.create(&created))
                        ++readFailures;
                }
                store.itemFromOid(contact.oid, &contact);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(readFailures.load(), 0);
    // 20 contacts at the start plus 20 created by the workers gives 40. A store opened fresh on
    // the folder must see the same 40.
    EXPECT_EQ(store.items().count(), 40);
    EXPECT_EQ(ContactStore(folder.path()).items().count(), 40);
}
