#pragma once

#include "platform/GpsService.h"

#include <mutex>
#include <set>
#include <thread>

// A GPS service whose answers the test sets, and which records how it was called.
class ScriptedGpsService : public GpsService {
public:
    GpsHandle open() override;
    uint32_t getPosition(GpsHandle handle, GpsPosition& position, uint32_t maximumAgeMs,
                         uint32_t flags) override;
    uint32_t close(GpsHandle handle) override;

    // The next answers: result code, and on success the record's fields (written as they are).
    void answer(uint32_t result, const GpsPosition& fields);
    void failOpen(bool fail);

    int openHandles() const;
    int polls() const;
    int pollsOnClosedHandles() const;
    // Threads that polled since the last successful open.
    int pollingThreadsSinceOpen() const;
    uint32_t lastMaximumAge() const;

private:
    mutable std::mutex lock;
    bool openFails = false;
    uint32_t result = 0;
    GpsPosition fields;
    GpsHandle lastHandle = 0;
    std::set<GpsHandle> handles;
    std::set<std::thread::id> threads;
    int pollCount = 0;
    int closedPollCount = 0;
    uint32_t maximumAge = 0;
};
