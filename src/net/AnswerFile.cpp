#include "net/AnswerFile.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Blocks of 4000 bytes are gathered into fewer, larger writes.
constexpr size_t FileBufferBytes = 64 * 1024;

// Hidden, unique among the downloads of every thread and process, and in the same folder, so the
// rename stays on one file system.
QString temporaryPathFor(const QString& targetPath) {
    static std::atomic<unsigned> counter{0};
    const QFileInfo target(targetPath);
    return target.absolutePath() +
           QStringLiteral("/.%1.%2-%3.part").arg(target.fileName()).arg(::getpid()).arg(counter++);
}
} // namespace

AnswerFile::AnswerFile(const QString& target)
    : targetPath(target), temporaryPath(temporaryPathFor(target)), buffer(FileBufferBytes) {
    const int descriptor = ::open(QFile::encodeName(temporaryPath).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
        QFile::remove(temporaryPath);
        return;
    }
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
}

AnswerFile::~AnswerFile() {
    if (file != nullptr) {
        close();
        QFile::remove(temporaryPath);
    }
}

bool AnswerFile::write(const char* data, size_t length) {
    return std::fwrite(data, 1, length, file) == length;
}

bool AnswerFile::commit() {
    const bool closed = close();
    if (closed && std::rename(QFile::encodeName(temporaryPath).constData(),
                              QFile::encodeName(targetPath).constData()) == 0)
        return true;
    QFile::remove(temporaryPath);
    QFile::remove(targetPath);
    return false;
}

void AnswerFile::discard() {
    close();
    QFile::remove(temporaryPath);
    QFile::remove(targetPath);
}

// A write the buffer held back can still fail here, on a full disk.
bool AnswerFile::close() {
    if (file == nullptr)
        return false;
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return flushed && closed;
}
