#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

struct sqlite3;

// The acquaintance database: one SQLite connection, every statement a complete text run with
// sqlite3_exec under one lock, result rows as texts with ";" after each value.
class DirectoryStore {
public:
    static constexpr const char* FileName = "Directory.db";
    static constexpr int NoConnection = -1;
    static constexpr int StatementBytes = 1024; // a statement's UTF-8 form stays below this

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

    // Runs one statement. The status is SQLite's result code, -1 without a connection, or
    // SQLITE_TOOBIG for a statement too long for the buffer (it never reaches SQLite).
    Result execute(const QString& statement);

private:
    static int collectRow(void* store, int columns, char** values, char** names);

    QMutex lock;
    sqlite3* connection = nullptr;
    QStringList rows;
};
