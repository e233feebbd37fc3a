/*
 * Reads an NMEA receiver on a serial device and passes its bytes to the reader, which fills the
 * caller's observation with each chunk stamped at arrival time. collect opens the device when it
 * has no descriptor and reads 1024 bytes at a time until the device would block or the per-call
 * cap is reached. On a hang-up or a read error it closes the device, so the next collect opens it
 * again.
 */
#include "platform/NmeaSerialSource.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Any speed not listed, such as 1200 or 230400, falls back to B9600.
speed_t speedFor(uint32_t baud) {
    switch (baud) {
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}
} // namespace

NmeaSerialSource::NmeaSerialSource(std::string path, uint32_t speed)
    : devicePath(std::move(path)), baud(speed) {}

NmeaSerialSource::~NmeaSerialSource() {
    closeDevice();
}

bool NmeaSerialSource::openDevice() {
    fd = ::open(devicePath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios settings{};
    // When the attributes cannot be read, the descriptor is still kept and read with whatever
    // settings it already has.
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        // With VMIN 1 a non-blocking read tells "no data yet" (EAGAIN) from a hang-up (0).
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        cfsetispeed(&settings, speedFor(baud));
        cfsetospeed(&settings, speedFor(baud));
        tcsetattr(fd, TCSANOW, &settings);
    }
    return true;
}

void NmeaSerialSource::closeDevice() {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void NmeaSerialSource::collect(GpsObservation& observation) {
    if (fd < 0 && !openDevice())
        return;
    char buffer[1024];
    // The cap is checked only between reads, so one call can go past it by at most one buffer less
    // a byte (65535 + 1024).
    for (size_t taken = 0; taken < MaximumBytesPerCollect;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)), observation,
                        GpsObservation::Clock::now());
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means a hang-up and any error other than EAGAIN means a lost device, so both close
        // it. EAGAIN only means drained and keeps the descriptor. When n is zero, errno is never
        // consulted.
        if (n == 0 || errno != EAGAIN)
            closeDevice();
        return;
    }
}
