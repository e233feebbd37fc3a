#include "net/HttpClient.h"

#include "net/CancelToken.h"
#include "net/DataConnection.h"
#include "net/HttpResponseReader.h"
#include "net/TransferWait.h"
#include "platform/CodePage.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr char Scheme[] = "http://";
constexpr char DefaultService[] = "80";
constexpr char FixedHeaders[] =
    "Accept: */*\r\n"
    "UA-CPU: ARM\r\n"
    "Accept-Encoding: gzip,deflate\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows CE; PPC)\r\n"
    "Connection: Keep-Alive\r\n"
    "\r\n";

// Where one URL points. The host text goes whole into the Host header; name and service are what
// it resolves by.
struct Target {
    std::string host;
    std::string name;
    std::string service = DefaultService;
    std::string path;
};

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A host that could smuggle credentials or break the header line is refused.
bool acceptableHost(const std::string& host) {
    for (const unsigned char c : host) {
        if (c == '@' || c == ' ' || isControl(c))
            return false;
    }
    return true;
}

bool acceptablePort(const std::string& port) {
    if (port.empty() || port.size() > 5)
        return false;
    int number = 0;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return number > 0 && number <= 65535;
}

// "name", "name:port", "[v6 address]" or "[v6 address]:port"; the port is 80 when absent.
bool splitPort(Target& target) {
    const std::string& host = target.host;
    size_t colon = host.rfind(':');
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        target.name = host.substr(1, close - 1);
        if (close + 1 == host.size())
            return true;
        if (host[close + 1] != ':')
            return false;
        colon = close + 1;
    } else {
        target.name = host.substr(0, colon);
        if (colon == std::string::npos)
            return true;
    }
    target.service = host.substr(colon + 1);
    return acceptablePort(target.service);
}

// The host runs from the first "http://" to the next "/"; the path is what follows that "/".
std::optional<Target> splitUrl(const std::string& url) {
    const size_t scheme = url.find(Scheme);
    if (scheme == std::string::npos)
        return std::nullopt;
    const size_t hostStart = scheme + sizeof(Scheme) - 1;
    const size_t slash = url.find('/', hostStart);
    if (slash == std::string::npos)
        return std::nullopt;
    Target target;
    target.host = url.substr(hostStart, slash - hostStart);
    target.path = url.substr(slash + 1);
    if (!acceptableHost(target.host) || !splitPort(target))
        return std::nullopt;
    return target;
}

// Blanks, controls and bytes of 0x80 and above (CP949 lead and trail bytes) are sent as %XX, so
// no text can end the request line early or forge a header after it.
std::string escapeForRequestLine(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(path.size());
    for (const unsigned char c : path) {
        if (c == ' ' || isControl(c) || c >= 0x80) {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

std::string formatRequest(const Target& target) {
    return "GET /" + escapeForRequestLine(target.path) + " HTTP/1.1\r\nHost: " + target.host +
           "\r\n" + FixedHeaders;
}

// Closes the socket on every way out of a download.
struct SocketHolder {
    int descriptor;
    ~SocketHolder() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

bool ready(int socket, short events, const TransferWait& wait) {
    return wait.wait(socket, events) == TransferWait::Readiness::Ready;
}

// Connects without blocking, so that the wait, the download's limit and a cancel hold here too;
// the socket is blocking again afterwards.
bool connectWithin(int socket, const sockaddr* address, socklen_t length,
                   const TransferWait& wait) {
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    if (::connect(socket, address, length) != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        if (!ready(socket, POLLOUT, wait) ||
            ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    return ::fcntl(socket, F_SETFL, flags) == 0;
}

int receiveOnce(int socket, char* buffer, int length, int flags) {
    ssize_t received;
    do {
        received = ::recv(socket, buffer, static_cast<size_t>(length), flags);
    } while (received < 0 && errno == EINTR);
    return static_cast<int>(received);
}
} // namespace

int64_t HttpClient::maximumBytes(AnswerKind kind) {
    switch (kind) {
    case AnswerKind::MapImage:
        return MapImageBytes;
    case AnswerKind::Thumbnail:
        return ThumbnailBytes;
    case AnswerKind::XmlAnswer:
        break;
    }
    return XmlAnswerBytes;
}

uint32_t HttpClient::DownloadToFile(const QString& url, const QString& filePath, AnswerKind kind) {
    return download(url, filePath, kind,
                    TransferWait(WaitMilliseconds, DownloadMilliseconds, CancelToken::current()));
}

uint32_t HttpClient::download(const QString& url, const QString& filePath, AnswerKind kind,
                              const TransferWait& wait) {
    if (url.isEmpty())
        return DownloadFailure;
    DataConnection().Ensure();
    const std::optional<std::string> ansiUrl = CodePage::fromUnicode(url);
    if (!ansiUrl)
        return DownloadFailure;
    const uint32_t result = transfer(*ansiUrl, filePath, kind, wait);
    // Whatever a cancel broke off shows as the cancel.
    return result != Ok && wait.cancelled() ? Cancelled : result;
}

uint32_t HttpClient::transfer(const std::string& ansiUrl, const QString& filePath, AnswerKind kind,
                              const TransferWait& wait) {
    const std::optional<Target> target = splitUrl(ansiUrl);
    if (!target)
        return DownloadFailure;
    const std::string request = formatRequest(*target);
    if (request.size() > RequestBufferBytes - 1)
        return DownloadFailure;
    SocketHolder socket{OpenStreamSocket()};
    if (socket.descriptor < 0)
        return DownloadFailure;
    if (const uint32_t connected =
            ConnectHost(socket.descriptor, target->name, target->service, wait))
        return connected;
    const int length = static_cast<int>(request.size());
    if (SendWithTimeout(socket.descriptor, request.data(), length, wait) != length)
        return ConnectionTimeout;
    return HttpResponseReader(socket.descriptor, wait, maximumBytes(kind)).readToFile(filePath);
}

int HttpClient::OpenStreamSocket() {
    return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

uint32_t HttpClient::ConnectHost(int& socket, const std::string& host, const std::string& service,
                                 const TransferWait& wait) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return HostNotResolved;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
    if (found->ai_family != AF_INET) { // an IPv6 host such as "[::1]" needs a socket of its own
        const int replacement = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (replacement < 0)
            return DownloadFailure;
        ::close(socket);
        socket = replacement;
    }
    return connectWithin(socket, found->ai_addr, found->ai_addrlen, wait) ? Ok : DownloadFailure;
}

int HttpClient::SendWithTimeout(int socket, const char* data, int length,
                                const TransferWait& wait) {
    if (wait.over() || !ready(socket, POLLOUT, wait))
        return -1;
    // A peer that has gone away must fail the send, not raise SIGPIPE in the whole program.
    return static_cast<int>(::send(socket, data, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int HttpClient::RecvWithTimeout(int socket, char* buffer, int length, const TransferWait& wait) {
    // Checked before every receive: a peer that never stops sending never lets the wait run.
    if (wait.over())
        return -1;
    // Bytes already waiting are taken without the readiness wait, which would return at once; a
    // zero-length receive always waits, since it is how the end of a chunked body is awaited.
    if (length > 0) {
        const int received = receiveOnce(socket, buffer, length, MSG_DONTWAIT);
        if (received >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return received;
    }
    if (!ready(socket, POLLIN, wait))
        return -1;
    return receiveOnce(socket, buffer, length, 0);
}
