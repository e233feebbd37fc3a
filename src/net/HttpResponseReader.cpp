#include "net/HttpResponseReader.h"

#include "net/HttpClient.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char HeaderEnd[] = "\r\n\r\n";
constexpr char ContentLengthField[] = "Content-Length: ";
constexpr char ChunkedField[] = "Transfer-Encoding: chunked";
constexpr int ContentLengthDigits = 19;
// Blocks of 4000 bytes are gathered into fewer, larger writes.
constexpr size_t FileBufferBytes = 64 * 1024;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// A status line "HTTP/x.y 2xx ..." marks success; anything else, or none, does not.
bool hasSuccessStatus(const char* header) {
    if (std::strncmp(header, "HTTP/", 5) != 0)
        return false;
    const char* lineEnd = std::strchr(header, '\r');
    const char* space = std::strchr(header, ' ');
    if (!lineEnd || !space || space > lineEnd || lineEnd - space < 4)
        return false;
    return space[1] == '2' && std::isdigit(static_cast<unsigned char>(space[2])) &&
           std::isdigit(static_cast<unsigned char>(space[3]));
}

// Leading blanks skipped, then hexadecimal digits up to the first other character (so chunk
// extensions after ';' are ignored). A size beyond any real body saturates.
int64_t parseChunkSize(const char* line) {
    while (std::isspace(static_cast<unsigned char>(*line)))
        ++line;
    constexpr int64_t Saturated = INT64_MAX / 16;
    int64_t size = 0;
    for (; std::isxdigit(static_cast<unsigned char>(*line)) && size < Saturated; ++line) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*line)));
        size = size * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return size;
}
} // namespace

HttpResponseReader::HttpResponseReader(int socket, int waitMilliseconds)
    : socket(socket), waitMilliseconds(waitMilliseconds), buffer(BufferBytes) {}

uint32_t HttpResponseReader::readToFile(const QString& filePath) {
    if (const uint32_t result = readHeader(); result != HttpClient::Ok)
        return result;
    parseHeader();
    std::vector<char> fileBuffer(FileBufferBytes); // outlives the file, which flushes from it
    File file(std::fopen(QFile::encodeName(filePath).constData(), "wb"), std::fclose);
    if (!file)
        return HttpClient::DownloadFailure;
    std::setvbuf(file.get(), fileBuffer.data(), _IOFBF, fileBuffer.size());
    const uint32_t result = chunked ? readChunkedBody(file.get()) : readPlainBody(file.get());
    if (std::fflush(file.get()) != 0)
        return HttpClient::DownloadFailure;
    if (result == HttpClient::Ok && !successStatus)
        return HttpClient::DownloadFailure; // an error page is stored but never taken as the answer
    return result;
}

// One byte per receive until CR LF CR LF; the header then stands as a zero-terminated text. A
// header cut short by the peer or longer than the buffer allows fails without creating the file.
uint32_t HttpResponseReader::readHeader() {
    int length = 0;
    while (length < BufferBytes - 1) {
        const int received = receive(&buffer[length], 1);
        if (received <= 0)
            return HttpClient::ConnectionTimeout;
        ++length;
        if (length > 4 && std::memcmp(&buffer[length - 4], HeaderEnd, 4) == 0) {
            buffer[length] = '\0';
            return HttpClient::Ok;
        }
    }
    return HttpClient::ConnectionTimeout;
}

void HttpResponseReader::parseHeader() {
    const char* header = buffer.data();
    if (const char* field = std::strstr(header, ContentLengthField)) {
        const char* value = field + std::strlen(ContentLengthField);
        if (const char* end = std::strstr(value, "\r\n")) {
            char digits[ContentLengthDigits + 1] = {};
            std::memcpy(digits, value, std::min<size_t>(end - value, ContentLengthDigits));
            contentLength = std::strtoll(digits, nullptr, 10);
        }
    }
    chunked = std::strstr(header, ChunkedField) != nullptr;
    successStatus = hasSuccessStatus(header);
}

// Until the peer closes, or until the content length has arrived. Bytes past the content length
// are not part of the body and are left unread.
uint32_t HttpResponseReader::readPlainBody(FILE* file) {
    for (;;) {
        int64_t wanted = BufferBytes;
        if (contentLength > 0)
            wanted = std::min(wanted, contentLength - receivedTotal);
        const int received = receive(buffer.data(), static_cast<int>(wanted));
        if (received < 0)
            return HttpClient::ConnectionTimeout;
        if (received == 0) // closed: the end of the body, unless a length promised more
            return contentLength > 0 ? HttpClient::ConnectionTimeout : HttpClient::Ok;
        if (const uint32_t result = store(file, received); result != HttpClient::Ok)
            return result;
        if (contentComplete())
            return HttpClient::Ok;
    }
}

// Each chunk: its size line, its data, the CR LF after it. The zero-size chunk ends the body once
// the socket shows more to read; its trailer is left unread. A peer that closes before that chunk
// has cut the body short.
uint32_t HttpResponseReader::readChunkedBody(FILE* file) {
    for (;;) {
        int64_t size = 0;
        if (const uint32_t result = readChunkSize(size); result != HttpClient::Ok)
            return result;
        if (size == 0)
            return receive(buffer.data(), 0) < 0 ? HttpClient::ConnectionTimeout : HttpClient::Ok;
        bool complete = false;
        if (const uint32_t result = readChunkData(file, size, complete); result != HttpClient::Ok)
            return result;
        if (complete)
            return HttpClient::Ok;
        if (receive(buffer.data(), 2) <= 0)
            return HttpClient::ConnectionTimeout;
    }
}

uint32_t HttpResponseReader::readChunkSize(int64_t& size) {
    int length = 0;
    while (length < 3 || buffer[length - 2] != '\r' || buffer[length - 1] != '\n') {
        if (length == BufferBytes - 1 || receive(&buffer[length], 1) <= 0)
            return HttpClient::ConnectionTimeout;
        ++length;
    }
    buffer[length - 2] = '\0';
    size = parseChunkSize(buffer.data());
    return HttpClient::Ok;
}

// Sets complete when the content length, if one was given, has been reached.
uint32_t HttpResponseReader::readChunkData(FILE* file, int64_t size, bool& complete) {
    while (size > 0) {
        const int received =
            receive(buffer.data(), static_cast<int>(std::min<int64_t>(size, BufferBytes)));
        if (received <= 0)
            return HttpClient::ConnectionTimeout;
        if (const uint32_t result = store(file, received); result != HttpClient::Ok)
            return result;
        size -= received;
        if (contentComplete()) {
            complete = true;
            break;
        }
    }
    return HttpClient::Ok;
}

uint32_t HttpResponseReader::store(FILE* file, int length) {
    if (std::fwrite(buffer.data(), 1, static_cast<size_t>(length), file) !=
        static_cast<size_t>(length))
        return HttpClient::DownloadFailure;
    receivedTotal += length;
    return HttpClient::Ok;
}

int HttpResponseReader::receive(char* into, int length) {
    return HttpClient::RecvWithTimeout(socket, into, length, waitMilliseconds);
}
