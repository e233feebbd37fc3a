#include "GpsdPeer.h"

#include "support/NmeaText.h"

#include <QStandardPaths>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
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

bool GpsdPeer::startGpsd() {
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (program.isEmpty() || listener < 0)
        return false;
    // gpsd complains about the missing system bus and shared memory; its words are not needed.
    gpsd.setProcessChannelMode(QProcess::MergedChannels);
    gpsd.setStandardOutputFile(QProcess::nullDevice());
    gpsd.start(program, {QStringLiteral("-N"), QStringLiteral("-n"), QStringLiteral("-S"), port(),
                         QStringLiteral("tcp://127.0.0.1:%1").arg(feedPort)});
    return gpsd.waitForStarted();
}

void GpsdPeer::stopGpsd() {
    if (gpsd.state() == QProcess::NotRunning)
        return;
    gpsd.terminate();
    if (!gpsd.waitForFinished(5000)) {
        gpsd.kill();
        gpsd.waitForFinished();
    }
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
        epoch = nmeaEpoch(second, latitude, longitude, used, inView);
    }
    return send(client, epoch.data(), epoch.size(), MSG_NOSIGNAL) == ssize_t(epoch.size());
}

void GpsdPeer::feed() {
    int client = -1;
    for (int second = 0; !stopping; ++second) {
        if (client < 0) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 100) == 1)
                client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            continue;
        }
        if (!sendEpoch(client, second)) {
            ::close(client);
            client = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (client >= 0)
        ::close(client);
}
