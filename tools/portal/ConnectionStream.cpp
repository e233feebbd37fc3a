/*
 * Implements httplib's Stream over a raw socket, with poll-based time limits. Every read waits
 * against a single deadline fixed at construction, so the whole request shares requestTime. Each
 * write gets a fresh writeTime window. Reads feed takeHeader until the CR LF CR LF terminator
 * appears, and a read fails once the header's byte or line count passes its limit.
 */
#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {
// The terminator as lastBytes would hold it, with the oldest byte in the high position.
constexpr unsigned HeaderEnd = ('\r' << 24) | ('\n' << 16) | ('\r' << 8) | '\n';

// The address and port of one end of the connection.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    // Any family other than AF_INET6 is read as IPv4.
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    } else {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    }
    ip = text;
}
} // namespace

ConnectionStream::ConnectionStream(int socket, const Limits& limits)
    : descriptor(socket), limits(limits), requestDeadline(Clock::now() + limits.requestTime) {}

bool ConnectionStream::is_readable() const {
    return waitFor(POLLIN, requestDeadline);
}

bool ConnectionStream::is_writable() const {
    return waitFor(POLLOUT, Clock::now() + limits.writeTime);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (!waitFor(POLLIN, requestDeadline))
        return -1;
    ssize_t received;
    do {
        received = ::recv(descriptor, ptr, size, 0);
    } while (received < 0 && errno == EINTR);
    // Only bytes that arrive before the header end are counted; body bytes pass through unchecked.
    if (received > 0 && !headerDone && !takeHeader(ptr, static_cast<size_t>(received)))
        return -1;
    return received;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!is_writable())
        return -1;
    ssize_t sent;
    do {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE.
        sent = ::send(descriptor, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // ip and port are left unchanged when getpeername fails.
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

bool ConnectionStream::waitFor(short events, Clock::time_point until) const {
    pollfd entry{descriptor, events, 0};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        // The time left is recomputed after each EINTR, so a retry never extends the wait past
        // until.
        if (left.count() <= 0)
            return false;
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

bool ConnectionStream::takeHeader(const char* bytes, size_t size) {
    for (size_t i = 0; i < size && !headerDone; ++i) {
        lastBytes = (lastBytes << 8) | static_cast<unsigned char>(bytes[i]);
        ++headerBytes;
        if (bytes[i] == '\n')
            ++headerLines;
        headerDone = lastBytes == HeaderEnd;
    }
    // The limits are checked after the whole chunk has been counted, so one chunk may go past the
    // byte limit before the read fails.
    return headerBytes <= limits.headerBytes && headerLines <= limits.headerLines;
}
