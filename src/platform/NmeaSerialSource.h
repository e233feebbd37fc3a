#pragma once

#include "platform/GpsSource.h"
#include "platform/NmeaReader.h"

#include <cstdint>
#include <string>

// An NMEA receiver on a serial device, read raw at the given speed. The device is opened on the
// first collect and opened again after it went away (unplugged, hung up).
class NmeaSerialSource : public GpsSource {
public:
    // What one collect reads at most: three seconds of the fastest receiver many times over, yet
    // a device that never runs dry cannot hold the caller.
    static constexpr size_t MaximumBytesPerCollect = 64 * 1024;

    NmeaSerialSource(std::string devicePath, uint32_t baud);
    ~NmeaSerialSource() override;

    void collect(GpsObservation& observation) override;

private:
    bool openDevice();
    void closeDevice();

    std::string devicePath;
    uint32_t baud;
    int fd = -1;
    NmeaReader reader;
};
