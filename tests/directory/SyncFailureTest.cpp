// Contacts whose row the directory refuses are failures with their reason, never "stored", and a
// database held by another program neither blocks a pass for ever nor loses rows.
#include "DirectoryFixture.h"
#include "OtherProgramLock.h"
#include "directory/ContactSyncWorker.h"
#include "net/CancelToken.h"
#include "support/PortalServer.h"
#include "support/SmallFileSystem.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

class SyncFailureTest : public DirectoryFixture {
protected:
    // ASSERT stops the test, with the server's own error text, if the local portal did not start.
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
        portal.useForAllServices();
    }

    // Runs one worker synchronously on this thread, over a snapshot of the current contact items;
    // beginSync comes first, as a pass does. The job's last field, which carries the cancel token
    // elsewhere, is left empty.
    ContactSyncOutcome syncOne() {
        book->beginSync();
        const SyncJob job{0, nullptr, std::make_shared<const ContactItems>(contacts.items()), {}};
        return ContactSyncWorker(directory, job).run();
    }

    // For i = 0 this adds the contact 김 0 with the street "역삼동 1", and a row keyed by its oid
    // named "김0" at "서울시강남구역삼동 1", which the worker matches.
    Contact addKnown(int i) {
        const QString street = QStringLiteral("역삼동 %1").arg(i + 1);
        const Contact contact =
            addContact(QStringLiteral("김"), QString::number(i), QStringLiteral("서울시"),
                       QStringLiteral("강남구"), street);
        insertRow(static_cast<int32_t>(contact.oid), QStringLiteral("김") + QString::number(i),
                  QStringLiteral("서울시강남구") + street);
        return contact;
    }

    QString databasePath() const { return home.filePath(DirectoryStore::FileName); }

    PortalServer portal;
};
} // namespace

// Each case gets its own home, stores and book, so one case's refused row cannot affect the next.
TEST_F(SyncFailureTest, RefusedRowIsAFailureWithItsReason) {
    const struct {
        QString last;
        QString street;
        QString reason;
    } rows[] = {
        {QStringLiteral("홍"), QStringLiteral("역삼동 123 ") + QString(330, QChar(0xD64D)),
         QStringLiteral("the row is longer than 1023 bytes")},
        {QStringLiteral("홍") + QChar(u'\0') + QStringLiteral("x"), QStringLiteral("역삼동 123"),
         QStringLiteral("a value holds a NUL character")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.reason));
        TestHome own;
        ContactStore store(own.filePath(QStringLiteral("contacts")));
        DirectoryStore refusing;
        ASSERT_TRUE(refusing.open());
        AddressBook ownBook(nullptr, store, refusing);
        Contact contact;
        contact.lastName = row.last;
        contact.firstName = QStringLiteral("길동");
        contact.business = {QStringLiteral("서울시"), QStringLiteral("강남구"), row.street};
        ASSERT_TRUE(store.create(&contact));
        ownBook.beginSync();
        const SyncJob job{0, nullptr, std::make_shared<const ContactItems>(store.items()), {}};
        const ContactSyncOutcome outcome = ContactSyncWorker(refusing, job).run();
        // A refused row gives NotStored with the store's failure text as its reason, and the table
        // stays empty.
        EXPECT_EQ(outcome.result, ContactSyncOutcome::NotStored);
        EXPECT_EQ(outcome.reason, row.reason);
        EXPECT_TRUE(refusing.execute(QStringLiteral("select * from Directory")).rows.isEmpty());
    }
}

TEST_F(SyncFailureTest, FullDiskRowIsAFailureUntilThereIsSpace) {
    // The filesystem is 256 KiB; where it cannot be mounted, the test is skipped with the reason.
    SmallFileSystem disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.whyNot());
    // The directory is reopened on the small disk, so the fill below affects its writes.
    directory.close();
    ASSERT_TRUE(directory.open(disk.filePath(DirectoryStore::FileName)));
    addContact(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("서울시"),
               QStringLiteral("강남구"), QStringLiteral("역삼동 123"));
    disk.fill();
    const ContactSyncOutcome full = syncOne();
    EXPECT_EQ(full.result, ContactSyncOutcome::NotStored);
    // Either reason is accepted, since which of the two appears depends on the write that fails.
    EXPECT_TRUE(full.reason == QStringLiteral("the disk is full") ||
                full.reason == QStringLiteral("the disk cannot be written"))
        << qPrintable(full.reason);
    disk.space();
    // The failed attempt left no row behind.
    EXPECT_TRUE(rows().isEmpty());
    // Once there is space again, the same contact is stored.
    const ContactSyncOutcome stored = syncOne();
    EXPECT_EQ(stored.result, ContactSyncOutcome::Stored) << qPrintable(stored.reason);
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(SyncFailureTest, CancelStopsAWorkerWaitingForALockedDatabase) {
    addKnown(0);
    OtherProgramLock other(databasePath());
    book->beginSync(); // before the lock: the pass has begun
    ASSERT_TRUE(other.lock());
    // The token is shared because both the job and the canceller thread hold it.
    auto cancel = std::make_shared<CancelToken>();
    std::thread canceller([cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel->cancel();
    });
    const auto started = Clock::now();
    const SyncJob job{0, nullptr, std::make_shared<const ContactItems>(contacts.items()), cancel};
    CancelToken::Scope scope(*cancel); // as the worker's thread runs
    const ContactSyncOutcome outcome = ContactSyncWorker(directory, job).run();
    canceller.join();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5)); // the limit is 30 s
    EXPECT_EQ(outcome.result, ContactSyncOutcome::NotStored);
    // A cancelled wait for the lock is reported as a cancelled pass, not as a busy database.
    EXPECT_EQ(outcome.reason, QStringLiteral("the pass was cancelled"));
}

TEST_F(SyncFailureTest, LockedDatabaseStopsThePassAndKeepsEveryRow) {
    constexpr int Contacts = 20;
    for (int i = 0; i < Contacts; ++i)
        addKnown(i);
    const QStringList before = rows();
    // A short busy limit lets workers that meet the lock fail within the time bounds below.
    directory.setBusyLimit(std::chrono::milliseconds(300));
    // The lock is kept in an optional so it can be replaced by a fresh connection, and dropped
    // before rows are read.
    std::optional<OtherProgramLock> other(std::in_place, databasePath());

    // Held from the start: the pass does not begin.
    ASSERT_TRUE(other->lock());
    SyncPass refused(*book);
    // With the lock held, start refuses the pass and startFailure gives the busy text.
    EXPECT_FALSE(refused.start());
    EXPECT_EQ(refused.startFailure(), QStringLiteral("the database is in use by another program"));
    // emplace destroys the old connection, which releases its lock, and opens a new unlocked one.
    other.emplace(databasePath());

    // Taken after the first report: the contacts started later find it held.
    SyncPass pass(*book);
    QList<ContactSyncOutcome> outcomes;
    bool completed = true;
    QEventLoop loop;
    QObject::connect(&pass, &SyncPass::contactSynced, [&](const ContactSyncOutcome& outcome) {
        // The lock is taken at the first report, so only workers still running or started later
        // meet it.
        if (outcomes.isEmpty())
            EXPECT_TRUE(other->lock());
        outcomes.append(outcome);
    });
    QObject::connect(&pass, &SyncPass::finished, [&](bool done) {
        completed = done;
        loop.quit();
    });
    const auto started = Clock::now();
    ASSERT_TRUE(pass.start());
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(pass.isRunning());
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(completed);
    // Fewer than 20 outcomes shows the pass stopped starting contacts.
    EXPECT_LT(outcomes.size(), Contacts); // no contact starts after the failure
    const bool sawBusy = std::any_of(outcomes.cbegin(), outcomes.cend(), [](const auto& o) {
        return o.result == ContactSyncOutcome::NotStored &&
               o.reason == QStringLiteral("the database is in use by another program");
    });
    EXPECT_TRUE(sawBusy);
    // The lock is released before rows are read back.
    other.reset();
    EXPECT_EQ(rows().size(), before.size()); // a stopped pass deletes nothing
}
