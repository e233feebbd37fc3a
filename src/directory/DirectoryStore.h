#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>

struct sqlite3;

// The acquaintance database: one SQLite connection, every statement a complete text run with
// sqlite3_exec under one lock, result rows as texts with ";" after each value.
class DirectoryStore {
public:
    static constexpr const char* FileName = "Directory.db";
    static constexpr int NoConnection = -1;
    static constexpr int NulInStatement = -2;   // SQLite would take the text before it for all
    static constexpr int Busy = 5;              // SQLITE_BUSY: another program holds the database
    static constexpr int Interrupted = 9;       // SQLITE_INTERRUPT: the caller cancelled the wait
    static constexpr int StatementBytes = 1024; // a statement's UTF-8 form stays below this
    static constexpr std::chrono::milliseconds DefaultBusyLimit = std::chrono::seconds(30);

    struct Result {
        int status = NoConnection;
        QStringList rows;
        bool hasRows() const { return !rows.isEmpty(); }
    };

    // The program-wide store.
    static DirectoryStore& Instance();

    DirectoryStore() = default;
    ~DirectoryStore();
    DirectoryStore(const DirectoryStore&) = delete;
    DirectoryStore& operator=(const DirectoryStore&) = delete;

    // Opens the data directory's database file, creating it and its table when missing.
    bool open();
    bool open(const QString& filePath);
    void close();

    // Runs one statement. The status is SQLite's result code, -1 without a connection, -2 for a
    // statement holding a NUL character, or SQLITE_TOOBIG for one too long for the buffer (these
    // two never reach SQLite). A database locked by another program is tried again every 50 ms
    // until the busy limit has passed (SQLITE_BUSY) or the calling thread's CancelToken is
    // cancelled (SQLITE_INTERRUPT).
    Result execute(const QString& statement);

    void setBusyLimit(std::chrono::milliseconds limit) { busyLimit = limit; }
    // Why a statement failed, for a report; empty for success.
    static QString failureText(int status);
    // Whether the status says the database could not be had: held by another program, or the
    // wait for it was cancelled.
    static bool isUnavailable(int status) { return status == Busy || status == Interrupted; }

private:
    static int collectRow(void* store, int columns, char** values, char** names);

    QMutex lock;
    sqlite3* connection = nullptr;
    std::atomic<std::chrono::milliseconds> busyLimit{DefaultBusyLimit};
    QStringList rows;
};
