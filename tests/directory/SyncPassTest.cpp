#include "DirectoryFixture.h"
#include "platform/ServiceHosts.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <thread>

namespace {
class SyncPassTest : public DirectoryFixture {
protected:
    // Contacts without an address: each worker selects, finds nothing and stores nothing.
    void addWithoutAddress(int count) {
        for (int i = 0; i < count; ++i)
            addContact(QStringLiteral("무"), QString::number(i), {}, {}, {});
    }
    // Contacts whose rows exist: each worker matches and marks.
    QList<Contact> addKnown(int count) {
        QList<Contact> known;
        for (int i = 0; i < count; ++i) {
            const QString street = QStringLiteral("역삼동 %1").arg(i + 1);
            known.append(addContact(QStringLiteral("김"), QString::number(i),
                                    QStringLiteral("서울시"), QStringLiteral("강남구"), street));
            insertRow(static_cast<int32_t>(known.last().oid),
                      QStringLiteral("김") + QString::number(i),
                      QStringLiteral("서울시강남구") + street);
        }
        return known;
    }
    // Contacts with new addresses: each worker asks the geocoder.
    void addUnknown(int count) {
        for (int i = 0; i < count; ++i)
            addContact(QStringLiteral("박"), QString::number(i), QStringLiteral("서울시"),
                       QStringLiteral("종로구"), QStringLiteral("관철동 %1").arg(i + 1));
    }
    // A geocoder that begins its answer and never ends it; it serves one connection at a time,
    // so the other workers wait for an answer that never begins.
    void useEndlessGeocoder() { ServiceHosts::useDefault(endless.host()); }
    void waitForTheFirstRequest() const {
        while (endless.connections() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Nothing of an answer is left in the data directory.
    QStringList answerFiles() const {
        return QDir(home.path())
            .entryList({QStringLiteral("*geoconv*")}, QDir::Files | QDir::Hidden);
    }

    ScriptedServer endless{{ScriptedServer::readRequest(),
                            ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n<geocode>"),
                            ScriptedServer::sendForever("<item/>", 20)}};
};

QList<int> sortedIndices(const QList<ContactSyncOutcome>& outcomes) {
    QList<int> indices;
    for (const ContactSyncOutcome& outcome : outcomes)
        indices.append(outcome.contactIndex);
    std::sort(indices.begin(), indices.end());
    return indices;
}
} // namespace

TEST_F(SyncPassTest, TwelveContactsRunFiveAtATime) {
    addWithoutAddress(12);
    insertRow(999, QStringLiteral("지난번"), QStringLiteral("사라진 주소"));
    const PassRun run = runPass();
    EXPECT_TRUE(run.completed);
    // Start: the bar at 4, the count at (5/12); each report advances the bar and starts the
    // contact at the new position, so the seventh report starts index 11.
    EXPECT_EQ(run.barPositions, (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 12}));
    EXPECT_EQ(run.shownPositions.first(), 5);
    QList<int> all(12);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sortedIndices(run.outcomes), all);
    for (const ContactSyncOutcome& outcome : run.outcomes)
        EXPECT_EQ(outcome.result, ContactSyncOutcome::NoAddress);
    EXPECT_TRUE(rows().isEmpty()); // the unseen row went at the end
}

TEST_F(SyncPassTest, ThreeContactsStartNoFurtherWorker) {
    addKnown(3);
    const PassRun run = runPass();
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.barPositions, (QList<int>{3, 3, 3, 3}));
    EXPECT_EQ(run.shownPositions, (QList<int>{3, 3, 3, 3}));
    EXPECT_EQ(run.outcomes.size(), 3);
    for (const QString& row : rows())
        EXPECT_TRUE(row.endsWith(QLatin1String(";1;1;"))) << qPrintable(row);
}

TEST_F(SyncPassTest, EmptyFolderStartsNothingAndDeletesNothing) {
    insertRow(5, QStringLiteral("홀로"), QStringLiteral("어딘가"));
    const PassRun run = runPass();
    EXPECT_FALSE(run.started);
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(SyncPassTest, CancelledPassLosesNoRowItDidNotVisit) {
    const QList<Contact> known = addKnown(12);
    insertRow(999, QStringLiteral("사라진"), QStringLiteral("사람"));
    const PassRun cancelled = runPass(true);
    EXPECT_FALSE(cancelled.completed);
    EXPECT_EQ(cancelled.outcomes.size(), 5); // the started workers ran to their end
    EXPECT_EQ(rows().size(), 13);

    const PassRun full = runPass();
    EXPECT_TRUE(full.completed);
    EXPECT_EQ(full.outcomes.size(), 12);
    EXPECT_EQ(rows().size(), 12); // a completed pass removes the contact that is gone
}

TEST_F(SyncPassTest, SameNameAndAddressMatchTheStoredRow) {
    const Contact first =
        addContact(QStringLiteral("이"), QStringLiteral("영희"), QStringLiteral("서울시"),
                   QStringLiteral("중구"), QStringLiteral("명동2가 33"));
    addContact(QStringLiteral("이"), QStringLiteral("영희"), QStringLiteral("서울시"),
               QStringLiteral("중구"), QStringLiteral("명동2가 33"));
    insertRow(static_cast<int32_t>(first.oid), QStringLiteral("이영희"),
              QStringLiteral("서울시중구명동2가 33"));
    const PassRun run = runPass();
    EXPECT_TRUE(run.completed);
    for (const ContactSyncOutcome& outcome : run.outcomes)
        EXPECT_EQ(outcome.result, ContactSyncOutcome::Matched);
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.first().startsWith(QString::number(first.oid) + u';'));
}

TEST_F(SyncPassTest, SecondStartWhileRunningIsRefused) {
    addKnown(2);
    SyncPass pass(*book);
    ASSERT_TRUE(pass.start());
    EXPECT_FALSE(pass.start());
    QEventLoop loop;
    QObject::connect(&pass, &SyncPass::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(pass.isRunning());
}

// Cancel breaks off the downloads in flight: the pass ends at once, not after the services' waits.
TEST_F(SyncPassTest, CancelEndsTheDownloadsInFlight) {
    addUnknown(7);
    useEndlessGeocoder();
    SyncPass pass(*book);
    QList<ContactSyncOutcome> outcomes;
    QObject::connect(&pass, &SyncPass::contactSynced,
                     [&](const ContactSyncOutcome& outcome) { outcomes.append(outcome); });
    QEventLoop loop;
    bool completed = true;
    QObject::connect(&pass, &SyncPass::finished, [&](bool done) {
        completed = done;
        loop.quit();
    });
    ASSERT_TRUE(pass.start());
    waitForTheFirstRequest();
    QElapsedTimer timer;
    timer.start();
    pass.cancel();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_LT(timer.elapsed(), 5000); // a step's own wait is 10 s, and the answer never ends
    EXPECT_FALSE(completed);
    ASSERT_EQ(outcomes.size(), SyncPass::MaxWorkers);
    for (const ContactSyncOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.result, ContactSyncOutcome::GeocodeFailed);
        EXPECT_EQ(outcome.reason, QStringLiteral("cancelled"));
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(answerFiles().isEmpty()) << qPrintable(answerFiles().join(' '));
}

// The address book cancels the workers it still runs when it goes, and so does not wait for the
// service.
TEST_F(SyncPassTest, AddressBookGoesAtOnceWhileWorkersDownload) {
    addUnknown(3);
    useEndlessGeocoder();
    book->beginSync();
    for (int i = 0; i < 3; ++i)
        book->startContactSync(i, nullptr); // reports to no window
    waitForTheFirstRequest();
    QElapsedTimer timer;
    timer.start();
    book.reset();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(answerFiles().isEmpty()) << qPrintable(answerFiles().join(' '));
}
