#pragma once

#include "net/ContentDecoder.h"

#include <QString>
#include <cstdint>
#include <vector>

class AnswerFile;
class TransferWait;

// Reads one HTTP response from a connected socket (any stream descriptor: a TCP connection, or
// one end of a socket pair) and stores its body in a file. The header is read one byte at a time,
// so no body byte is taken with it; the body is read in blocks, plain or chunked, and decoded when
// it comes gzip- or deflate-coded.
class HttpResponseReader {
public:
    static constexpr int BufferBytes = 4000;

    // maximumBytes bounds the body, both as received and as decoded.
    HttpResponseReader(int socket, const TransferWait& wait, int64_t maximumBytes);

    // HttpClient's result code. The file is replaced only by the whole body of a success status;
    // once a complete header has arrived, any failure removes it.
    uint32_t readToFile(const QString& filePath);

private:
    uint32_t readHeader();
    void parseHeader();
    uint32_t readBody(AnswerFile& file);
    uint32_t readPlainBody();
    uint32_t readChunkedBody();
    uint32_t readChunkSize(int64_t& size);
    uint32_t readChunkData(int64_t size, bool& complete);
    uint32_t store(int length);
    bool contentComplete() const { return contentLength > 0 && receivedTotal >= contentLength; }
    int receive(char* into, int length);

    int socket;
    const TransferWait& wait;
    int64_t maximumBytes;
    std::vector<char> buffer; // the header, then each chunk-size line, then each body block
    int64_t contentLength = 0;
    bool chunked = false;
    bool successStatus = false;
    ContentDecoder::Coding coding = ContentDecoder::Coding::Identity;
    int64_t receivedTotal = 0; // body bytes as they came, without chunk framing
    int64_t storedTotal = 0;   // body bytes as decoded
    AnswerFile* output = nullptr;
    ContentDecoder* decoder = nullptr;
};
