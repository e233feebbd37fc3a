#include "net/HttpResponseReader.h"

#include "net/AnswerFile.h"
#include "net/HttpClient.h"
#include "net/TransferWait.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {
constexpr char HeaderEnd[] = "\r\n\r\n";
constexpr std::string_view LineEnd = "\r\n";
constexpr int ContentLengthDigits = 19;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The value of the first field of that name, in any letter case, that begins a header line;
// none when no line does. The status line is no field.
std::optional<std::string_view> fieldValue(std::string_view header, std::string_view name) {
    for (size_t lineEnd = header.find(LineEnd); lineEnd != std::string_view::npos;) {
        const size_t lineStart = lineEnd + LineEnd.size();
        lineEnd = header.find(LineEnd, lineStart);
        const std::string_view line = header.substr(lineStart, lineEnd - lineStart);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            sameText(line.substr(0, name.size()), name))
            return trimmed(line.substr(name.size() + 1));
    }
    return std::nullopt;
}

// The last of the listed transfer codings decides how the body is framed.
bool isChunked(std::string_view transferEncoding) {
    const size_t comma = transferEncoding.rfind(',');
    if (comma != std::string_view::npos)
        transferEncoding = trimmed(transferEncoding.substr(comma + 1));
    return sameText(transferEncoding, "chunked");
}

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

// Leading blanks, then at least one hexadecimal digit; blanks and a chunk extension after ';' may
// follow. Anything else ("-5", "0x5", an empty line) is no size. A size beyond any real body
// saturates.
std::optional<int64_t> parseChunkSize(std::string_view line) {
    line = trimmed(line);
    constexpr int64_t Saturated = INT64_MAX / 16;
    int64_t size = 0;
    size_t digits = 0;
    for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits]));
         ++digits) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[digits])));
        size = std::min(Saturated, size * 16 + (c <= '9' ? c - '0' : c - 'a' + 10));
    }
    const std::string_view rest = trimmed(line.substr(digits));
    if (digits == 0 || (!rest.empty() && rest.front() != ';'))
        return std::nullopt;
    return size;
}
} // namespace

HttpResponseReader::HttpResponseReader(int socket, const TransferWait& wait, int64_t maximumBytes)
    : socket(socket), wait(wait), maximumBytes(maximumBytes), buffer(BufferBytes) {}

uint32_t HttpResponseReader::readToFile(const QString& filePath) {
    if (const uint32_t result = readHeader(); result != HttpClient::Ok)
        return result;
    parseHeader();
    AnswerFile file(filePath);
    // An error page is never taken as the answer, and an answer announced too large is not read.
    if (!file.isOpen() || !successStatus || contentLength > maximumBytes) {
        file.discard();
        return HttpClient::DownloadFailure;
    }
    if (const uint32_t result = readBody(file); result != HttpClient::Ok) {
        file.discard();
        return result;
    }
    return file.commit() ? HttpClient::Ok : HttpClient::DownloadFailure;
}

// One byte per receive until CR LF CR LF; the header then stands as a zero-terminated text. A
// header cut short by the peer or longer than the buffer allows fails and leaves the file alone.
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
    const std::string_view header(buffer.data());
    if (const std::optional<std::string_view> length = fieldValue(header, "Content-Length")) {
        char digits[ContentLengthDigits + 1] = {};
        std::memcpy(digits, length->data(), std::min<size_t>(length->size(), ContentLengthDigits));
        contentLength = std::strtoll(digits, nullptr, 10);
    }
    if (const std::optional<std::string_view> framing = fieldValue(header, "Transfer-Encoding"))
        chunked = isChunked(*framing);
    if (const std::optional<std::string_view> content = fieldValue(header, "Content-Encoding"))
        coding = ContentDecoder::codingOf(*content);
    successStatus = hasSuccessStatus(buffer.data());
}

uint32_t HttpResponseReader::readBody(AnswerFile& file) {
    ContentDecoder contentDecoder(coding);
    output = &file;
    decoder = &contentDecoder;
    const uint32_t result = chunked ? readChunkedBody() : readPlainBody();
    output = nullptr;
    decoder = nullptr;
    if (result == HttpClient::Ok && !contentDecoder.complete())
        return HttpClient::ConnectionTimeout; // the coded stream was cut short
    return result;
}

// Until the peer closes, or until the content length has arrived. Bytes past the content length
// are not part of the body and are left unread.
uint32_t HttpResponseReader::readPlainBody() {
    for (;;) {
        int64_t wanted = BufferBytes;
        if (contentLength > 0)
            wanted = std::min(wanted, contentLength - receivedTotal);
        const int received = receive(buffer.data(), static_cast<int>(wanted));
        if (received < 0)
            return HttpClient::ConnectionTimeout;
        if (received == 0) // closed: the end of the body, unless a length promised more
            return contentLength > 0 ? HttpClient::ConnectionTimeout : HttpClient::Ok;
        if (const uint32_t result = store(received); result != HttpClient::Ok)
            return result;
        if (contentComplete())
            return HttpClient::Ok;
    }
}

// Each chunk: its size line, its data, the CR LF after it. The zero-size chunk ends the body once
// the socket shows more to read; its trailer is left unread. A peer that closes before that chunk
// has cut the body short.
uint32_t HttpResponseReader::readChunkedBody() {
    for (;;) {
        int64_t size = 0;
        if (const uint32_t result = readChunkSize(size); result != HttpClient::Ok)
            return result;
        if (size == 0)
            return receive(buffer.data(), 0) < 0 ? HttpClient::ConnectionTimeout : HttpClient::Ok;
        bool complete = false;
        if (const uint32_t result = readChunkData(size, complete); result != HttpClient::Ok)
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
    const std::optional<int64_t> parsed =
        parseChunkSize(std::string_view(buffer.data(), static_cast<size_t>(length - 2)));
    if (!parsed)
        return HttpClient::DownloadFailure;
    size = *parsed;
    return HttpClient::Ok;
}

// Sets complete when the content length, if one was given, has been reached.
uint32_t HttpResponseReader::readChunkData(int64_t size, bool& complete) {
    while (size > 0) {
        const int received =
            receive(buffer.data(), static_cast<int>(std::min<int64_t>(size, BufferBytes)));
        if (received <= 0)
            return HttpClient::ConnectionTimeout;
        if (const uint32_t result = store(received); result != HttpClient::Ok)
            return result;
        size -= received;
        if (contentComplete()) {
            complete = true;
            break;
        }
    }
    return HttpClient::Ok;
}

// A body past the answer's limit, as received or as decoded, fails, and so does one that is not
// of its coding or cannot be written.
uint32_t HttpResponseReader::store(int length) {
    receivedTotal += length;
    if (receivedTotal > maximumBytes)
        return HttpClient::DownloadFailure;
    const bool stored = decoder->feed(
        buffer.data(), static_cast<size_t>(length), [this](const char* data, size_t size) {
            storedTotal += static_cast<int64_t>(size);
            return storedTotal <= maximumBytes && output->write(data, size);
        });
    return stored ? HttpClient::Ok : HttpClient::DownloadFailure;
}

int HttpResponseReader::receive(char* into, int length) {
    return HttpClient::RecvWithTimeout(socket, into, length, wait);
}
