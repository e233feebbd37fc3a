#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <sys/types.h>
#include <thread>

// A real gpsd on loopback that reads NMEA from a TCP feed of the test's own. The feed sends one
// epoch (RMC, GGA, GSA, GSV) of the current position every 100 ms to whichever gpsd is connected.
class GpsdPeer {
public:
    GpsdPeer();
    ~GpsdPeer();

    bool startGpsd();
    void stopGpsd();
    QString port() const { return QString::number(gpsdPort); }
    void setPosition(double latitude, double longitude, int used, int inView);

private:
    void feed();
    bool sendEpoch(int client, int second);

    int listener = -1;
    int feedPort = 0;
    int gpsdPort = 0;
    pid_t gpsd = -1;
    std::mutex lock;
    double latitude = 0, longitude = 0;
    int used = 0, inView = 0;
    std::atomic<bool> stopping{false};
    std::thread feeder;
};
