#pragma once

#include <QFile>
#include <QString>
#include <sqlite3.h>

// Another program's connection to the directory database: lock() takes its write lock, which it
// holds until it is destroyed.
class OtherProgramLock {
public:
    explicit OtherProgramLock(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &connection);
        // The program's workers write briefly; the lock waits for such a write to end.
        sqlite3_busy_timeout(connection, 10000);
    }
    ~OtherProgramLock() { sqlite3_close(connection); } // rolls an open transaction back
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    bool lock() {
        return sqlite3_exec(connection, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* connection = nullptr;
};
