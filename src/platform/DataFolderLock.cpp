/*
 * Takes an exclusive, non-blocking flock on a lock file in the data folder when constructed, and
 * keeps the descriptor open for the object's life. On success it writes its own pid into the file;
 * when refused it reads the pid the holder wrote and closes its descriptor. The destructor's close
 * releases the lock.
 */
#include "platform/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const QString& folder)
    : path(QDir(folder).filePath(QLatin1String(FileName))) {
    acquire();
}

DataFolderLock::~DataFolderLock() {
    if (descriptor >= 0)
        ::close(descriptor); // the lock goes with the descriptor; the file stays for the next run
}

void DataFolderLock::acquire() {
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
    descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        current = Held;
        ownerPid = ::getpid();
        writeOwnPid();
        return;
    }
    // EWOULDBLOCK means another open of the file holds the lock; any other error is reported as
    // Failed.
    current = errno == EWOULDBLOCK ? InUse : Failed;
    ownerPid = readOwnerPid();
    ::close(descriptor);
    descriptor = -1;
}

void DataFolderLock::writeOwnPid() {
    const QByteArray text = QByteArray::number(qint64(ownerPid)) + '\n';
    // Truncating first keeps a shorter pid from leaving digits of a longer earlier one behind.
    if (::ftruncate(descriptor, 0) == 0)
        (void)!::pwrite(descriptor, text.constData(), size_t(text.size()), 0);
}

pid_t DataFolderLock::readOwnerPid() const {
    // One byte short of the array, so the text stays terminated; a file that holds no number gives
    // 0.
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    return read > 0 ? pid_t(QByteArray(text, int(read)).trimmed().toLongLong()) : 0;
}
