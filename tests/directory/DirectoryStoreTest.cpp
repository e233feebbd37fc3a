/*
 * Exercises DirectoryStore, a wrapper over one SQLite file, through the Result of execute: a
 * status that is an SQLite code, -1 when the store is closed, or the store's own NulInStatement,
 * plus rows rendered as text with a semicolon after each value. Statements come from
 * DirectoryStatements or from literal SQL. The cases cover a closed store, quoting, the 1023-byte
 * statement limit, calls from several threads, retry on a busy database, the busy limit, and
 * cancellation through CancelToken::Scope. Each fixture test gets a fresh TestHome whose data
 * directory receives the file that open creates.
 */
#include "directory/DirectoryStore.h"

#include "OtherProgramLock.h"
#include "directory/DirectoryStatements.h"
#include "net/CancelToken.h"
#include "support/TestHome.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {
// home is declared before store, so the data directory exists when SetUp opens the store there.
class DirectoryStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open()); }

    // Returns SQL text only; callers choose whether and when to execute it.
    QString insertRow(int id, const QString& name, const QString& address) {
        return DirectoryStatements::insertSynced(QString::number(id), name, address,
                                                 QStringLiteral("37.500000"),
                                                 QStringLiteral("127.036000"));
    }

    TestHome home;
    DirectoryStore store;
};
} // namespace

// A closed store answers -1 with no rows, both before open and after close.
TEST(DirectoryStoreClosed, RefusesEveryStatementBeforeOpenAndAfterClose) {
    TestHome home;
    DirectoryStore store;
    DirectoryStore::Result result = store.execute(QStringLiteral("select 1"));
    EXPECT_EQ(result.status, -1);
    EXPECT_FALSE(result.hasRows());
    // Executing on a closed store does not create the database file.
    EXPECT_FALSE(QFile::exists(home.filePath(DirectoryStore::FileName)));
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.execute(QStringLiteral("select 1")).status, SQLITE_OK);
    store.close();
    EXPECT_EQ(store.execute(QStringLiteral("select 1")).status, -1);
}

// The folder does not exist, so no file can be made; open returns false and the store stays
// closed.
TEST(DirectoryStoreClosed, OpenFailsWhereNoFileCanBeMade) {
    DirectoryStore store;
    EXPECT_FALSE(store.open(QStringLiteral("/nonexistent-folder/Directory.db")));
    EXPECT_EQ(store.execute(QStringLiteral("select 1")).status, -1);
}

TEST_F(DirectoryStoreTest, CreatesTheTableInTheDataDirectory) {
    EXPECT_TRUE(QFile::exists(home.filePath(DirectoryStore::FileName)));
    // deleteUnsynced can only succeed if the Directory table exists, so SQLITE_OK shows that open
    // created it.
    const DirectoryStore::Result result = store.execute(DirectoryStatements::deleteUnsynced());
    EXPECT_EQ(result.status, SQLITE_OK);
}

// A select with no match is not an error: SQLITE_OK with an empty row list.
TEST_F(DirectoryStoreTest, SelectWithoutMatchGivesOkAndNoRows) {
    const DirectoryStore::Result result = store.execute(DirectoryStatements::selectByNameAndAddress(
        QStringLiteral("없음"), QStringLiteral("없음")));
    EXPECT_EQ(result.status, SQLITE_OK);
    EXPECT_FALSE(result.hasRows());
}

TEST_F(DirectoryStoreTest, RowTextHasASemicolonAfterEachValue) {
    const DirectoryStore::Result insert = store.execute(
        insertRow(12, QStringLiteral("홍길동"), QStringLiteral("서울시강남구역삼동123")));
    EXPECT_EQ(insert.status, SQLITE_OK);
    EXPECT_FALSE(insert.hasRows());
    const DirectoryStore::Result result = store.execute(DirectoryStatements::selectByNameAndAddress(
        QStringLiteral("홍길동"), QStringLiteral("서울시강남구역삼동123")));
    // Three columns give "12;", then the name and a ";", then the address and a ";", with a
    // trailing semicolon.
    EXPECT_EQ(result.rows, QStringList{QStringLiteral("12;홍길동;서울시강남구역삼동123;")});
    // The quoted '12' was stored as the integer 12, so both ways of naming it match.
    EXPECT_EQ(store.execute(DirectoryStatements::selectById(12)).rows,
              QStringList{QStringLiteral("홍길동;서울시강남구역삼동123;1;")});
    // A NULL value renders as empty text, so the third value shows up only as the final ";" in
    // "integer;1;;".
    EXPECT_EQ(store.execute(QStringLiteral("select typeof(ID), Sync, NULL from Directory")).rows,
              QStringList{QStringLiteral("integer;1;;")});
}

// Values are not escaped in the row text, so "a;b" reads back as two values.
TEST_F(DirectoryStoreTest, SemicolonInAValueShiftsTheSplit) {
    store.execute(DirectoryStatements::insertSaved(5, QStringLiteral("a;b"), QStringLiteral("주소"),
                                                   QStringLiteral("0.000000"),
                                                   QStringLiteral("0.000000")));
    const QStringList rows = store.execute(DirectoryStatements::selectById(5)).rows;
    ASSERT_EQ(rows.size(), 1);
    // The row "a;b;주소;1;" splits into five parts; the last part is empty because of the trailing
    // semicolon.
    EXPECT_EQ(rows.first().split(QLatin1Char(';')),
              (QStringList{"a", "b", QStringLiteral("주소"), "1", ""}));
}

// The address is itself SQL text; getting it back unchanged shows that DirectoryStatements quotes
// apostrophes, so the text stays a value.
TEST_F(DirectoryStoreTest, ApostropheIsStoredAndMatchedIntact) {
    const QString name = QStringLiteral("O'Neil");
    const QString address = QStringLiteral("'; drop table Directory; --");
    EXPECT_EQ(store.execute(insertRow(7, name, address)).status, SQLITE_OK);
    const DirectoryStore::Result result =
        store.execute(DirectoryStatements::selectByNameAndAddress(name, address));
    EXPECT_EQ(result.rows, QStringList{QStringLiteral("7;") + name + ';' + address + ';'});
    // An id holding an apostrophe still runs as one statement and returns SQLITE_OK.
    EXPECT_EQ(store.execute(DirectoryStatements::markSynced(QStringLiteral("7'"))).status,
              SQLITE_OK);
}

TEST_F(DirectoryStoreTest, StatementOfMoreThan1023BytesIsRefusedWhole) {
    const QString prefix = QStringLiteral("select '");
    // "select '" is 8 bytes, plus 1014 x's and the closing quote, which makes exactly 1023 bytes,
    // the largest length accepted.
    const QString fits = prefix + QString(1023 - prefix.size() - 1, QLatin1Char('x')) + '\'';
    ASSERT_EQ(fits.toUtf8().size(), 1023);
    EXPECT_EQ(store.execute(fits).status, SQLITE_OK);
    EXPECT_EQ(store.execute(fits).rows.size(), 1);
    // One Hangul syllable more is three bytes over.
    const QString longName = QString(340, QChar(0xD64D));
    // The name alone is 340 × 3 = 1020 UTF-8 bytes, so the whole insert passes 1023 bytes and is
    // refused with SQLITE_TOOBIG before it runs.
    const DirectoryStore::Result refused = store.execute(insertRow(1, longName, QString()));
    EXPECT_EQ(refused.status, SQLITE_TOOBIG);
    // An empty table shows the refusal left no partial row.
    EXPECT_TRUE(store.execute(QStringLiteral("select * from Directory")).rows.isEmpty());
}

// Five threads share one store and check that each call gets its own status and rows.
TEST_F(DirectoryStoreTest, ConcurrentSelectsAndInsertsGetTheirOwnResults) {
    store.execute(insertRow(1, QStringLiteral("기존"), QStringLiteral("주소")));
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 16; ++i) {
                // (i + w) % 2 alternates, so each worker runs 8 selects and 8 inserts.
                if ((i + w) % 2 == 0) {
                    const DirectoryStore::Result select =
                        store.execute(DirectoryStatements::selectByNameAndAddress(
                            QStringLiteral("기존"), QStringLiteral("주소")));
                    if (select.status != SQLITE_OK ||
                        select.rows != QStringList{QStringLiteral("1;기존;주소;")})
                        ++wrong;
                } else {
                    const DirectoryStore::Result insert = store.execute(
                        insertRow(100 + w * 100 + i, QStringLiteral("새"), QString::number(i)));
                    if (insert.status != SQLITE_OK || insert.hasRows())
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
    // One seeded row plus 5 workers × 8 inserts makes 41 rows.
    EXPECT_EQ(store.execute(QStringLiteral("select ID from Directory")).rows.size(), 41);
}

TEST_F(DirectoryStoreTest, BusyDatabaseIsRetriedUntilTheStatementRuns) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(home.filePath(DirectoryStore::FileName)), &other),
              SQLITE_OK);
    // The other connection holds the write lock for 200 ms.
    ASSERT_EQ(sqlite3_exec(other,
                           "begin immediate; insert into Directory values(1, 'a', 'b', 0, 0, 1, "
                           "1, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The commit releases the lock after 200 ms, while the store's insert is still waiting.
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
    });
    const auto started = std::chrono::steady_clock::now();
    const DirectoryStore::Result insert =
        store.execute(insertRow(3, QStringLiteral("김"), QStringLiteral("서울")));
    const auto waited = std::chrono::steady_clock::now() - started;
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(insert.status, SQLITE_OK);
    EXPECT_GE(waited, std::chrono::milliseconds(100)); // it did meet the lock
    // Both rows exist, so the store waited and retried rather than giving up.
    EXPECT_EQ(store.execute(QStringLiteral("select ID from Directory order by ID")).rows,
              (QStringList{QStringLiteral("1;"), QStringLiteral("3;")}));
}

TEST_F(DirectoryStoreTest, NulCharacterNeverCutsAStatementShort) {
    ASSERT_EQ(store.execute(insertRow(1, QStringLiteral("김"), QStringLiteral("서울"))).status,
              SQLITE_OK);
    // Cut at the NUL, this would delete every row.
    const QString statement = QStringLiteral("delete from Directory") + QChar(u'\0') +
                              QStringLiteral(" where Name = 'none'");
    const DirectoryStore::Result refused = store.execute(statement);
    // NulInStatement is the store's own status, not an SQLite code, and failureText has text for
    // it.
    EXPECT_EQ(refused.status, DirectoryStore::NulInStatement);
    EXPECT_EQ(DirectoryStore::failureText(refused.status),
              QStringLiteral("a value holds a NUL character"));
    // The row survives, so no cut-short statement ran.
    EXPECT_EQ(store.execute(QStringLiteral("select ID from Directory")).rows,
              QStringList{QStringLiteral("1;")});
}

namespace {
// Returns the time elapsed since start in whole milliseconds.
std::chrono::milliseconds since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}
} // namespace

TEST_F(DirectoryStoreTest, LockHeldByAnotherProgramEndsAtTheLimitOrAtCancel) {
    OtherProgramLock other(home.filePath(DirectoryStore::FileName));
    ASSERT_TRUE(other.lock());

    // With a 300 ms limit the insert gives up with SQLITE_BUSY after at least 300 ms, and well
    // under 5 s.
    store.setBusyLimit(std::chrono::milliseconds(300));
    auto started = std::chrono::steady_clock::now();
    const DirectoryStore::Result gaveUp = store.execute(insertRow(1, "김", "서울"));
    EXPECT_EQ(gaveUp.status, SQLITE_BUSY);
    EXPECT_GE(since(started), std::chrono::milliseconds(300));
    EXPECT_LT(since(started), std::chrono::seconds(5));
    EXPECT_EQ(DirectoryStore::failureText(gaveUp.status),
              QStringLiteral("the database is in use by another program"));

    // The limit goes back to the default, so in this half only the cancel can end the wait.
    store.setBusyLimit(DirectoryStore::DefaultBusyLimit);
    CancelToken cancel;
    CancelToken::Scope scope(cancel); // the worker's statements answer to its pass's cancel
    // The token is cancelled from another thread after 200 ms, while the insert is still waiting
    // for the lock.
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.cancel();
    });
    started = std::chrono::steady_clock::now();
    const DirectoryStore::Result stopped = store.execute(insertRow(2, "이", "부산"));
    canceller.join();
    // A cancelled wait ends with SQLITE_INTERRUPT, not SQLITE_BUSY.
    EXPECT_EQ(stopped.status, SQLITE_INTERRUPT);
    EXPECT_LT(since(started), std::chrono::seconds(5));
    // The lock was held throughout, so neither insert stored a row.
    EXPECT_TRUE(store.execute(QStringLiteral("select ID from Directory")).rows.isEmpty());
}
