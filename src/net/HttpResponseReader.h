#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

// Reads one HTTP response from a connected socket (any stream descriptor: a TCP connection, or
// one end of a socket pair) and stores its body in a file. The header is read one byte at a time,
// so no body byte is taken with it; the body is read in blocks, plain or chunked.
class HttpResponseReader {
public:
    static constexpr int BufferBytes = 4000;

    HttpResponseReader(int socket, int waitMilliseconds);

    // HttpClient's result code. The file is created only once a complete header has arrived, and
    // keeps what was received when the body fails.
    uint32_t readToFile(const QString& filePath);

private:
    uint32_t readHeader();
    void parseHeader();
    uint32_t readPlainBody(FILE* file);
    uint32_t readChunkedBody(FILE* file);
    uint32_t readChunkSize(int64_t& size);
    uint32_t readChunkData(FILE* file, int64_t size, bool& complete);
    uint32_t store(FILE* file, int length);
    bool contentComplete() const { return contentLength > 0 && receivedTotal >= contentLength; }
    int receive(char* into, int length);

    int socket;
    int waitMilliseconds;
    std::vector<char> buffer; // the header, then each chunk-size line, then each body block
    int64_t contentLength = 0;
    bool chunked = false;
    bool successStatus = false;
    int64_t receivedTotal = 0;
};
