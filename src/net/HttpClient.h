#pragma once

#include <QString>
#include <cstdint>
#include <string>

class TransferWait;

// The program's only way to the network: one HTTP/1.1 GET per call, body stored in a file.
class HttpClient {
public:
    static constexpr uint32_t Ok = 0;
    static constexpr uint32_t DownloadFailure = 0x800C0008;   // INET_E_DOWNLOAD_FAILURE
    static constexpr uint32_t ConnectionTimeout = 0x800C000B; // INET_E_CONNECTION_TIMEOUT
    static constexpr uint32_t HostNotResolved = 0xFFFFFFFF;
    static constexpr uint32_t OutOfMemory = 0x8007000E; // E_OUTOFMEMORY
    static constexpr uint32_t Cancelled = 0x80004004;   // E_ABORT

    // What an answer is, and so how large it may grow once decoded; a larger one fails.
    enum class AnswerKind { MapImage, XmlAnswer, Thumbnail };
    static constexpr int64_t MapImageBytes = 16 << 20;
    static constexpr int64_t XmlAnswerBytes = 4 << 20;
    static constexpr int64_t ThumbnailBytes = 2 << 20;
    static int64_t maximumBytes(AnswerKind kind);

    // Fetches an "http://host[:port]/path" URL into filePath (a full path). Blocks; 0 on success.
    // The file is replaced only by a whole answer of success status; once an answer has begun, a
    // failure leaves no file. The thread's CancelToken (see CancelToken::Scope) ends the call at
    // once with Cancelled.
    static uint32_t DownloadToFile(const QString& url, const QString& filePath, AnswerKind kind);

private:
    friend class HttpClientTestSeam; // tests shorten the waits
    friend class HttpResponseReader;

    // How long one send or one receive may wait for the socket.
    static constexpr int WaitMilliseconds = 10000;
    // How long a whole download may take, however its peer dribbles.
    static constexpr int DownloadMilliseconds = 60000;
    // The request text with its terminating zero must fit in this.
    static constexpr int RequestBufferBytes = 1000;

    static uint32_t download(const QString& url, const QString& filePath, AnswerKind kind,
                             const TransferWait& wait);
    static uint32_t transfer(const std::string& ansiUrl, const QString& filePath, AnswerKind kind,
                             const TransferWait& wait);

    // An IPv4 stream socket, or -1.
    static int OpenStreamSocket();
    // Resolves host and service and connects to the first address: 0, HostNotResolved or
    // DownloadFailure (also when the connection is not made within the wait). The socket is
    // replaced by one of the address's family when that differs.
    static uint32_t ConnectHost(int& socket, const std::string& host, const std::string& service,
                                const TransferWait& wait);
    // What one send returns, or -1 when the socket stays unwritable for the wait.
    static int SendWithTimeout(int socket, const char* data, int length, const TransferWait& wait);
    // What one recv returns (0 when the peer has closed), or -1 when nothing arrives in the wait.
    static int RecvWithTimeout(int socket, char* buffer, int length, const TransferWait& wait);
};
