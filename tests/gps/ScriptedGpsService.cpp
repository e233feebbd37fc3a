/*
 * Implements the scripted GPS service. Every method takes the one mutex, so the test thread and
 * polling threads can use it together. open hands out handles and resets the record of polling
 * threads. getPosition counts and records each call before it decides its answer. close removes a
 * handle.
 */
#include "ScriptedGpsService.h"

GpsHandle ScriptedGpsService::open() {
    std::lock_guard<std::mutex> guard(lock);
    // A failed open returns 0 and leaves the handles and recorded threads unchanged.
    if (openFails)
        return 0;
    // Pre-increment makes the first handle 1, so a successful open never returns 0.
    handles.insert(++lastHandle);
    // Clearing here makes pollingThreadsSinceOpen count only threads seen after the latest
    // successful open.
    threads.clear();
    return lastHandle;
}

uint32_t ScriptedGpsService::getPosition(GpsHandle handle, GpsPosition& position,
                                         uint32_t maximumAgeMs, uint32_t) {
    std::lock_guard<std::mutex> guard(lock);
    // Counted and recorded before the handle check, so polls on closed handles still show in
    // polls() and lastMaximumAge().
    ++pollCount;
    maximumAge = maximumAgeMs;
    threads.insert(std::this_thread::get_id());
    if (handles.count(handle) == 0) {
        ++closedPollCount;
        return ErrorInvalidHandle;
    }
    // A scripted nonzero code is returned without writing anything into position.
    if (result != 0)
        return result;
    // Only these five fields are copied; the rest of the caller's record is left as it was.
    position.dwValidFields = fields.dwValidFields;
    position.dblLatitude = fields.dblLatitude;
    position.dblLongitude = fields.dblLongitude;
    position.dwSatelliteCount = fields.dwSatelliteCount;
    position.dwSatellitesInView = fields.dwSatellitesInView;
    return 0;
}

uint32_t ScriptedGpsService::close(GpsHandle handle) {
    std::lock_guard<std::mutex> guard(lock);
    // An unknown or already closed handle gives ErrorInvalidHandle, so a double close shows up.
    return handles.erase(handle) == 1 ? 0 : ErrorInvalidHandle;
}

void ScriptedGpsService::answer(uint32_t code, const GpsPosition& values) {
    std::lock_guard<std::mutex> guard(lock);
    result = code;
    fields = values;
}

void ScriptedGpsService::failOpen(bool fail) {
    std::lock_guard<std::mutex> guard(lock);
    openFails = fail;
}

int ScriptedGpsService::openHandles() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(handles.size());
}

int ScriptedGpsService::polls() const {
    std::lock_guard<std::mutex> guard(lock);
    return pollCount;
}

int ScriptedGpsService::pollsOnClosedHandles() const {
    std::lock_guard<std::mutex> guard(lock);
    return closedPollCount;
}

int ScriptedGpsService::pollingThreadsSinceOpen() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(threads.size());
}

uint32_t ScriptedGpsService::lastMaximumAge() const {
    std::lock_guard<std::mutex> guard(lock);
    return maximumAge;
}
