#include "directory/DirectoryStore.h"

#include "app/Utf8.h"
#include "net/CancelToken.h"
#include "platform/DataDirectory.h"

#include <QFile>
#include <QMutexLocker>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {
constexpr auto BusyRetry = std::chrono::milliseconds(50);

// ID with integer affinity, so that '123' is stored as 123 and matches ID='123' and ID = 123.
constexpr const char* CreateTable =
    "create table if not exists Directory(ID integer, Name text, Address text, Latitude real, "
    "Longitude real, FLAG integer, Sync integer, Reserved integer)";

// Beside Directory, whose layout stays as it is: the contacts a pass could not place, and why.
constexpr const char* CreateUnplacedTable =
    "create table if not exists Unplaced(ID integer, Name text, Address text, Reason integer, "
    "Sync integer)";

// A pass runs one small transaction per contact; with a write-ahead log they cost no disk
// flush each, and a reader in another process does not stop the sync. A crash can lose the
// last commits, never the file's consistency, and the next pass redoes them.
constexpr const char* FastCommits = "pragma journal_mode=WAL; pragma synchronous=NORMAL";
} // namespace

static_assert(DirectoryStore::StatementBytes == Utf8BufferBytes);
static_assert(DirectoryStore::Busy == SQLITE_BUSY);
static_assert(DirectoryStore::Interrupted == SQLITE_INTERRUPT);

DirectoryStore& DirectoryStore::Instance() {
    static DirectoryStore store;
    return store;
}

DirectoryStore::~DirectoryStore() {
    close();
}

bool DirectoryStore::open() {
    return open(DataDirectory::filePath(QLatin1String(FileName)));
}

bool DirectoryStore::open(const QString& filePath) {
    QMutexLocker locker(&lock);
    if (connection != nullptr)
        return true;
    sqlite3* opened = nullptr;
    const bool ok =
        sqlite3_open(QFile::encodeName(filePath).constData(), &opened) == SQLITE_OK &&
        sqlite3_exec(opened, CreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(opened, CreateUnplacedTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_close(opened);
        return false;
    }
    sqlite3_exec(opened, FastCommits, nullptr, nullptr, nullptr); // a plain journal will do too
    connection = opened;
    return true;
}

void DirectoryStore::close() {
    QMutexLocker locker(&lock);
    sqlite3_close(connection);
    connection = nullptr;
}

DirectoryStore::Result DirectoryStore::execute(const QString& statement) {
    char encoded[StatementBytes] = {};
    const bool fits = Utf8Encode(statement, encoded);
    Result result;
    QMutexLocker locker(&lock);
    if (connection == nullptr)
        return result;
    // Refused whole: a cut statement could mean anything.
    if (statement.contains(QChar(u'\0'))) {
        result.status = NulInStatement;
        return result;
    }
    if (!fits) {
        result.status = SQLITE_TOOBIG;
        return result;
    }
    const auto giveUp = std::chrono::steady_clock::now() + busyLimit.load();
    for (;;) {
        rows.clear();
        char* error = nullptr;
        result.status =
            sqlite3_exec(connection, encoded, &DirectoryStore::collectRow, this, &error);
        sqlite3_free(error);
        if (result.status != SQLITE_BUSY || std::chrono::steady_clock::now() >= giveUp)
            break;
        if (const CancelToken* cancel = CancelToken::current(); cancel && cancel->isCancelled()) {
            result.status = Interrupted;
            break;
        }
        std::this_thread::sleep_for(BusyRetry);
    }
    result.rows = rows;
    rows.clear();
    return result;
}

QString DirectoryStore::failureText(int status) {
    switch (status) {
    case SQLITE_OK:
        return QString();
    case NoConnection:
        return QStringLiteral("the directory database is not open");
    case NulInStatement:
        return QStringLiteral("a value holds a NUL character");
    case SQLITE_TOOBIG:
        return QStringLiteral("the row is longer than %1 bytes").arg(StatementBytes - 1);
    case SQLITE_BUSY:
        return QStringLiteral("the database is in use by another program");
    case SQLITE_INTERRUPT:
        return QStringLiteral("the pass was cancelled");
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_IOERR: // also what a full disk gives while the journal grows
        return QStringLiteral("the disk cannot be written");
    default:
        return QStringLiteral("the database refused it (%1)")
            .arg(QLatin1String(sqlite3_errstr(status)));
    }
}

int DirectoryStore::collectRow(void* store, int columns, char** values, char** /*names*/) {
    QString row;
    for (int i = 0; i < columns; ++i) {
        if (values[i] != nullptr)
            row += Utf8Decode(values[i]);
        row += QLatin1Char(';');
    }
    static_cast<DirectoryStore*>(store)->rows.append(row);
    return 0;
}
