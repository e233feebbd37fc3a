#pragma once

#include <QString>
#include <sys/types.h>

// Keeps one program at a time on a data folder: an advisory lock on "Orvina.lock" in the folder,
// which holds the owner's process id. The system drops the lock when its owner ends in any way,
// so the file a crashed run leaves behind is simply taken over.
class DataFolderLock {
public:
    static constexpr const char* FileName = "Orvina.lock";
    enum State { Held, InUse, Failed };

    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return current; }
    // The process that holds the folder when it is in use (0 when its file names none).
    pid_t owner() const { return ownerPid; }
    QString filePath() const { return path; }

private:
    void acquire();
    void writeOwnPid();
    pid_t readOwnerPid() const;

    QString path;
    int descriptor = -1;
    State current = Failed;
    pid_t ownerPid = 0;
};
