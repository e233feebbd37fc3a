/*
 * Implements all-or-nothing file writes with POSIX calls on the file's encoded native path.
 * replaceFile writes a temporary beside the target, gives it the old file's permissions, syncs and
 * closes it, then renames it over the target and syncs the folder. createFile writes a new file
 * exclusively and does not sync it. flushFileSystem syncs a whole file system at once.
 */
#include "platform/SafeWrite.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t NewFileMode = 0644;

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop forever, so it fails like an error does.
        if (written <= 0)
            return false;
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The replaced file keeps its permissions; a new one gets the usual ones, not mkstemp's 0600.
mode_t modeFor(const std::string& path) {
    struct stat old {};
    // Only the permission bits, including setuid, setgid and sticky, are kept; the file type bits
    // are masked off.
    return ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode;
}

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // For example data/Registry.reg gives data/ with the slash kept, and a bare name gives the
    // current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The rename reaches the disk with its folder; when that fails the new contents are still whole.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

namespace SafeWrite {

bool replaceFile(const QString& filePath, const QByteArray& bytes) {
    const std::string path = nativePath(filePath);
    // mkostemp replaces the six X's with a unique suffix. The temporary stays in the target's
    // folder, so the rename stays on one file system.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and a failed close also fails the write.
    ok = ::close(fd) == 0 && ok;
    // A failed step or a failed rename removes the temporary and leaves the old file as it was.
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool createFile(const QString& filePath, const QByteArray& bytes) {
    const std::string path = nativePath(filePath);
    // O_EXCL turns an existing file into a failure instead of overwriting it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    // The file removed here was created by this call, because O_EXCL guaranteed it was new.
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

bool flushFileSystem(const QString& folder) {
    const int fd = ::open(nativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace SafeWrite
