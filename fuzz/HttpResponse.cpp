// Arbitrary server bytes through the HTTP response reader, gzip and deflate bodies among them.
// The bytes wait in a socket pair whose writing end is shut, so every receive is answered at once
// and no network is involved.
#include "net/HttpClient.h"
#include "net/HttpResponseReader.h"
#include "net/TransferWait.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Stays within the socket pair's buffer, so the bytes can be written before they are read.
constexpr size_t MaxInput = 64 * 1024;

// The reader takes a header only when CR LF CR LF ends within its 3999 bytes, checked from the
// fifth byte on.
bool hasCompleteHeader(const uint8_t* data, size_t size) {
    static constexpr uint8_t End[] = {'\r', '\n', '\r', '\n'};
    const uint8_t* last = data + std::min<size_t>(size, HttpResponseReader::BufferBytes - 1);
    if (size < 5)
        return false;
    return std::search(data + 1, last, End, End + 4) != last;
}

bool isResultCode(uint32_t result) {
    return result == HttpClient::Ok || result == HttpClient::DownloadFailure ||
           result == HttpClient::ConnectionTimeout;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    for (size_t written = 0; written < size;) {
        const ssize_t sent = ::send(pair[1], data + written, size - written, MSG_NOSIGNAL);
        if (sent <= 0)
            std::abort();
        written += static_cast<size_t>(sent);
    }
    ::shutdown(pair[1], SHUT_WR);

    static const QString path = QStringLiteral("/tmp/orvina-fuzz-response-%1").arg(::getpid());
    QFile::remove(path);
    const TransferWait wait(1000, 10000, nullptr);
    const uint32_t result =
        HttpResponseReader(pair[0], wait, HttpClient::ThumbnailBytes).readToFile(path);
    const bool fileWritten = QFile::exists(path);
    ::close(pair[0]);
    ::close(pair[1]);
    QFile::remove(path);
    // Only a whole answer reaches the file, and only after a complete header.
    if (!isResultCode(result) || fileWritten != (result == HttpClient::Ok) ||
        (fileWritten && !hasCompleteHeader(data, size)))
        std::abort();
    return 0;
}
