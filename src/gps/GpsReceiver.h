#pragma once

#include "gps/GpsFix.h"
#include "platform/GpsService.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The program's one way to its own position: opens the GPS service, polls it every 3 s on a
// worker thread and keeps the latest usable fix for every page to read.
class GpsReceiver {
public:
    static constexpr std::chrono::milliseconds PollPeriod{3000};
    static constexpr uint32_t MaximumAge = 10000; // ms

    // The system's GPS service.
    GpsReceiver();
    // pollPeriod other than PollPeriod is for tests only.
    explicit GpsReceiver(std::shared_ptr<GpsService> service,
                         std::chrono::milliseconds pollPeriod = PollPeriod);
    ~GpsReceiver();
    GpsReceiver(const GpsReceiver&) = delete;
    GpsReceiver& operator=(const GpsReceiver&) = delete;

    // Opens the service (closing a handle held from before) and starts the poll loop if it is
    // not running. False when the service cannot be opened; the receiver is then closed.
    bool open();
    // Stops the poll loop, then closes the handle; true when the service reports success. The
    // fix keeps its values.
    bool close();
    // One position request; false when the service reports an error.
    bool poll();

    // Called on the poll thread after each poll of the loop, with poll's result. Set it only
    // while the receiver is closed.
    void setPollListener(std::function<void(bool)> listener);

    GpsFix fix() const;
    double latitude() const { return fix().latitude; }
    double longitude() const { return fix().longitude; }
    int satellitesUsed() const { return static_cast<int>(fix().satellitesUsed); }
    int satellitesInView() const { return static_cast<int>(fix().satellitesInView); }
    bool hasFix() const { return fix().hasFix(); }
    QString latitudeText() const;
    QString longitudeText() const;
    // Degrees as "%f": six digits after the point, no exponent.
    static QString degreesText(double degrees);

private:
    void runLoop();
    void stopLoop();
    void closeHandle();

    std::shared_ptr<GpsService> service;
    const std::chrono::milliseconds pollPeriod;
    std::function<void(bool)> pollListener;

    std::mutex handleLock; // the handle and the request record
    GpsHandle handle = 0;
    GpsPosition request;

    mutable std::mutex fixLock;
    GpsFix latest;

    std::mutex loopLock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread loop;
};
