/*
 * Owns one GPS service handle and a worker thread that polls it. handleLock guards the handle and
 * request record between poll, open and close. fixLock guards only the published fix, so readers
 * never wait on a service call. loopLock and the condition variable carry the stop flag. open
 * starts the thread, which waits one period, polls, reports to the listener and repeats; stopLoop
 * sets the flag, wakes it and joins.
 */
#include "gps/GpsReceiver.h"

#include "platform/SystemGpsService.h"

GpsReceiver::GpsReceiver() : GpsReceiver(std::make_shared<SystemGpsService>()) {}

GpsReceiver::GpsReceiver(std::shared_ptr<GpsService> gpsService, std::chrono::milliseconds period)
    : service(std::move(gpsService)), pollPeriod(period) {}

GpsReceiver::~GpsReceiver() {
    // The loop is stopped before handleLock is taken, because the loop's poll takes that lock and
    // joining it while holding the lock could deadlock.
    stopLoop();
    std::lock_guard<std::mutex> guard(handleLock);
    closeHandle();
}

bool GpsReceiver::open() {
    bool opened = false;
    {
        std::lock_guard<std::mutex> guard(handleLock);
        closeHandle();
        handle = service->open();
        // The request record is reset with its version and size on each open.
        request = GpsPosition();
        request.dwVersion = GpsPosition::Version;
        request.dwSize = sizeof(GpsPosition);
        opened = handle != 0;
    }
    // After a failed open the loop is stopped so it does not keep polling a zero handle.
    if (!opened) {
        stopLoop();
        return false;
    }
    if (!loop.joinable()) {
        // A previous stopLoop left the flag true; the thread is not running here, so no lock is
        // needed.
        stopping = false;
        loop = std::thread(&GpsReceiver::runLoop, this);
    }
    return true;
}

bool GpsReceiver::close() {
    stopLoop();
    std::lock_guard<std::mutex> guard(handleLock);
    const uint32_t result = service->close(handle);
    handle = 0;
    return result == 0;
}

void GpsReceiver::closeHandle() {
    if (handle != 0)
        service->close(handle);
    handle = 0;
}

bool GpsReceiver::poll() {
    std::lock_guard<std::mutex> guard(handleLock);
    if (service->getPosition(handle, request, MaximumAge, 0) != 0)
        return false;
    // A reply without a valid UTC time still counts as success but leaves the fix unchanged.
    if ((request.dwValidFields & GpsPosition::ValidUtcTime) == 0)
        return true;
    const GpsFix taken{request.dblLatitude, request.dblLongitude, request.dwSatelliteCount,
                       request.dwSatellitesInView};
    // fixLock is taken inside handleLock; fix() takes only fixLock, so the order never reverses.
    std::lock_guard<std::mutex> publish(fixLock);
    latest = taken;
    return true;
}

void GpsReceiver::setPollListener(std::function<void(bool)> listener) {
    pollListener = std::move(listener);
}

void GpsReceiver::runLoop() {
    std::unique_lock<std::mutex> lock(loopLock);
    // The predicate is checked before each wait, so a stop set meanwhile ends the loop without
    // another poll. The first poll comes one full period after start.
    while (!wake.wait_for(lock, pollPeriod, [this] { return stopping; })) {
        // The poll and listener run without loopLock, so stopLoop can set the flag during a slow
        // poll.
        lock.unlock();
        const bool polled = poll();
        if (pollListener)
            pollListener(polled);
        lock.lock();
    }
}

void GpsReceiver::stopLoop() {
    if (!loop.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(loopLock);
        // Setting the flag under loopLock keeps the thread from missing it between its check and
        // its wait.
        stopping = true;
    }
    wake.notify_all();
    loop.join();
}

GpsFix GpsReceiver::fix() const {
    std::lock_guard<std::mutex> guard(fixLock);
    return latest;
}

QString GpsReceiver::latitudeText() const {
    return degreesText(latitude());
}

QString GpsReceiver::longitudeText() const {
    return degreesText(longitude());
}

QString GpsReceiver::degreesText(double degrees) {
    return QString::asprintf("%f", degrees);
}
