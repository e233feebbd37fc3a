/*
 * Runs a one-thread test server. The constructor binds a loopback listener and starts serve, which
 * accepts connections one at a time and plays the script on each through play. Every blocking wait
 * goes through waitFor, which also watches a pipe; the destructor writes to that pipe to wake the
 * thread, joins it and closes the descriptors. The last request header and the count of accepted
 * connections are shared with the test thread under a mutex and through an atomic.
 */
#include "support/ScriptedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The step factories only fill in a Step; play decides what each kind does.
ScriptedServer::Step ScriptedServer::readRequest() {
    return {Step::ReadRequest, {}, 0};
}

ScriptedServer::Step ScriptedServer::send(const QByteArray& bytes) {
    return {Step::Send, bytes, 0};
}

ScriptedServer::Step ScriptedServer::wait(int milliseconds) {
    return {Step::Wait, {}, milliseconds};
}

ScriptedServer::Step ScriptedServer::reset() {
    return {Step::Reset, {}, 0};
}

ScriptedServer::Step ScriptedServer::sendForever(const QByteArray& bytes, int pauseMilliseconds) {
    return {Step::SendForever, bytes, pauseMilliseconds};
}

ScriptedServer::ScriptedServer(std::vector<Step> steps, Address address)
    : script(std::move(steps)), ipv6(address == Address::IPv6) {
    // On failure no thread starts and listener is -1, which isListening reports.
    if (::pipe2(stopPipe, O_CLOEXEC) != 0 || !listen(address)) {
        if (listener >= 0)
            ::close(listener);
        listener = -1;
        return;
    }
    thread = std::thread(&ScriptedServer::serve, this);
}

bool ScriptedServer::listen(Address address) {
    // The zeroed address has port 0, so bind takes a free port that getsockname then reads back.
    sockaddr_storage storage{};
    socklen_t length;
    if (address == Address::IPv6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_addr = in6addr_loopback;
        length = sizeof *v6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *v4;
    }
    auto* any = reinterpret_cast<sockaddr*>(&storage);
    listener = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A backlog of 16 holds waiting clients while another connection's script plays.
    if (listener < 0 || ::bind(listener, any, length) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, any, &length) != 0)
        return false;
    listenPort = ntohs(address == Address::IPv6 ? reinterpret_cast<sockaddr_in6*>(any)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(any)->sin_port);
    return true;
}

ScriptedServer::~ScriptedServer() {
    // The stop pipe is never read, so after this write every wait, current or later, returns
    // Stopping.
    if (stopPipe[1] >= 0)
        (void)::write(stopPipe[1], "x", 1);
    if (thread.joinable())
        thread.join();
    for (const int descriptor : {listener, stopPipe[0], stopPipe[1]}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

QString ScriptedServer::host() const {
    return (ipv6 ? QStringLiteral("[::1]:%1") : QStringLiteral("127.0.0.1:%1")).arg(listenPort);
}

QString ScriptedServer::url(const QString& path) const {
    return QStringLiteral("http://%1/%2").arg(host(), path);
}

QByteArray ScriptedServer::request() const {
    std::lock_guard<std::mutex> lock(requestMutex);
    return lastRequest;
}

void ScriptedServer::serve() {
    // Ends only when waitFor reports stopping; a failed accept is skipped.
    while (waitFor(listener, POLLIN, -1) == Wake::Ready) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        ++accepted;
        // One connection at a time: the next accept waits until this script ends and the
        // connection is closed.
        play(connection);
        ::close(connection);
    }
}

void ScriptedServer::play(int connection) {
    for (const Step& step : script) {
        switch (step.kind) {
        case Step::ReadRequest:
            if (!readRequestFrom(connection))
                return;
            break;
        case Step::Send:
            if (!sendAll(connection, step.bytes))
                return;
            break;
        case Step::Wait:
            // Any end but the timeout means the server is stopping, so the script is abandoned.
            if (waitFor(stopPipe[0], POLLIN, step.milliseconds) != Wake::TimedOut)
                return;
            break;
        case Step::Reset: {
            // Lingering with zero time makes the close in serve send a reset instead of an orderly
            // close.
            const linger abort{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            return;
        }
        case Step::SendForever:
            // Repeats until a send fails because the client went away or the server is stopping.
            while (sendAll(connection, step.bytes) &&
                   waitFor(stopPipe[0], POLLIN, step.milliseconds) == Wake::TimedOut) {
            }
            return;
        }
    }
}

bool ScriptedServer::readRequestFrom(int connection) {
    QByteArray received;
    // Reads one byte per recv, so nothing after the blank line is taken from the socket before the
    // later steps.
    while (!received.endsWith("\r\n\r\n")) {
        char byte;
        if (waitFor(connection, POLLIN, -1) != Wake::Ready || ::recv(connection, &byte, 1, 0) != 1)
            break;
        received.append(byte);
    }
    std::lock_guard<std::mutex> lock(requestMutex);
    // Even an incomplete header is stored, but only a complete one lets the script go on.
    lastRequest = received;
    return received.endsWith("\r\n\r\n");
}

bool ScriptedServer::sendAll(int connection, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (waitFor(connection, POLLOUT, -1) != Wake::Ready)
            return false;
        const ssize_t written = ::send(connection, bytes.constData() + sent,
                                       static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

// The stop pipe wakes every wait, so the destructor never hangs on a script.
ScriptedServer::Wake ScriptedServer::waitFor(int descriptor, short events, int milliseconds) const {
    // The stop pipe is always the first entry; when it is also the descriptor asked for, it is
    // polled once, so a Wait step sleeps on it alone.
    pollfd entries[2] = {{stopPipe[0], POLLIN, 0}, {descriptor, events, 0}};
    const nfds_t count = descriptor == stopPipe[0] ? 1 : 2;
    const int ready = ::poll(entries, count, milliseconds);
    // Stopping wins over readiness, and a failed poll also counts as stopping.
    if (ready < 0 || entries[0].revents != 0)
        return Wake::Stopping;
    return ready == 0 ? Wake::TimedOut : Wake::Ready;
}
