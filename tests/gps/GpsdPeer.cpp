/*
 * Runs a real gpsd for tests and feeds it NMEA over loopback TCP. The constructor reserves a port
 * for gpsd, opens a feed listener and starts the feed thread; startGpsd then spawns gpsd reading
 * from that listener. The thread serves one connection at a time, sending an epoch every 100 ms
 * from the position setPosition stores under the mutex.
 */
#include "GpsdPeer.h"

#include "support/NmeaText.h"

#include <QStandardPaths>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Binding port 0 lets the kernel pick a free port, which getsockname reads back. On failure this
// returns -1 and leaves port unchanged.
int listenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Reserves a port only long enough to learn its number, then closes it so gpsd can bind it.
// Returns 0 if no port could be had.
int freePort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}
} // namespace

GpsdPeer::GpsdPeer() : gpsdPort(freePort()) {
    listener = listenOnLoopback(feedPort);
    feeder = std::thread(&GpsdPeer::feed, this);
}

GpsdPeer::~GpsdPeer() {
    stopGpsd();
    stopping = true;
    feeder.join();
    ::close(listener);
}

// posix_spawn rather than fork: the feed thread is already running, and the thread sanitizer
// refuses a fork in a process with threads.
bool GpsdPeer::startGpsd() {
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (program.isEmpty() || listener < 0)
        return false;
    const std::string path = program.toStdString();
    const std::string portText = port().toStdString();
    const std::string source = "tcp://127.0.0.1:" + std::to_string(feedPort);
    // gpsd stays in the foreground (-N), polls without waiting for a client (-n), serves on the
    // reserved port (-S) and reads the feed listener as a TCP source.
    const char* arguments[] = {path.c_str(),     "-N",           "-n",   "-S",
                               portText.c_str(), source.c_str(), nullptr};
    // gpsd complains about the missing system bus and shared memory; its words are not needed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Stdout goes to /dev/null and stderr is then duplicated onto it, so both are silenced.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawn(&gpsd, path.c_str(), &actions, nullptr,
                                   const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        gpsd = -1;
    return failed == 0;
}

void GpsdPeer::stopGpsd() {
    if (gpsd <= 0)
        return;
    kill(gpsd, SIGTERM);
    waitpid(gpsd, nullptr, 0);
    gpsd = -1;
}

void GpsdPeer::setPosition(double lat, double lon, int usedCount, int inViewCount) {
    std::lock_guard<std::mutex> guard(lock);
    latitude = lat;
    longitude = lon;
    used = usedCount;
    inView = inViewCount;
}

bool GpsdPeer::sendEpoch(int client, int second) {
    std::string epoch;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The epoch is built under the lock so it never mixes two positions; the send happens
        // outside the lock.
        epoch = nmeaEpoch(second, latitude, longitude, used, inView);
    }
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of SIGPIPE. A short send also
    // counts as failure.
    return send(client, epoch.data(), epoch.size(), MSG_NOSIGNAL) == ssize_t(epoch.size());
}

void GpsdPeer::feed() {
    int client = -1;
    for (int second = 0; !stopping; ++second) {
        if (client < 0) {
            pollfd waiting{listener, POLLIN, 0};
            // The 100 ms wait keeps stopping checked while no client connects.
            if (::poll(&waiting, 1, 100) == 1)
                client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            continue;
        }
        // A failed send drops the client and goes back to accepting, so gpsd can reconnect.
        if (!sendEpoch(client, second)) {
            ::close(client);
            client = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (client >= 0)
        ::close(client);
}
