/*
 * Mounts a tmpfs of the given size on a temporary folder, which needs the right to mount, and
 * unmounts it lazily on destruction. fill writes a filler file until the file system has no room
 * left, and space deletes that file to give the room back.
 */
#include "support/SmallFileSystem.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
constexpr const char* FillerName = ".filler";
}

SmallFileSystem::SmallFileSystem(qint64 bytes) {
    if (!mountPoint.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    // The size option caps the tmpfs in bytes; when mounting fails, the reason carries errno's
    // text.
    isMounted = ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0,
                        options.constData()) == 0;
    if (!isMounted)
        reason = QStringLiteral("cannot mount a small tmpfs (%1); run as root to test a full disk")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallFileSystem::~SmallFileSystem() {
    if (isMounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

void SmallFileSystem::fill() {
    const QByteArray filler = QFile::encodeName(filePath(QLatin1String(FillerName)));
    // O_APPEND lets a second fill continue after what is already there.
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const QByteArray block(512, 'x');
    // Writes 512-byte blocks until one falls short, then halves the size: 256, 128 and so on down
    // to 1 byte, so the last bytes of room are used too.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), static_cast<size_t>(size)) == size) {
        }
    }
    ::close(fd);
}

void SmallFileSystem::space() {
    QFile::remove(filePath(QLatin1String(FillerName)));
}
