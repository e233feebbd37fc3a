#pragma once

#include "platform/GpsObservation.h"
#include "platform/GpsService.h"
#include "platform/GpsSource.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

// The GPS service of this system: each session reads its own source, chosen at open time (by
// default from the registry's GPS configuration). Safe to call from several threads.
class SystemGpsService : public GpsService {
public:
    using SourceFactory = std::function<std::unique_ptr<GpsSource>()>;

    SystemGpsService();
    explicit SystemGpsService(SourceFactory factory);

    GpsHandle open() override;
    uint32_t getPosition(GpsHandle handle, GpsPosition& position, uint32_t maximumAgeMs,
                         uint32_t flags) override;
    uint32_t close(GpsHandle handle) override;

    int openHandleCount() const;

private:
    struct Session {
        std::unique_ptr<GpsSource> source;
        GpsObservation observation;
    };

    SourceFactory factory;
    mutable std::mutex lock;
    std::map<GpsHandle, Session> sessions;
    GpsHandle lastHandle = 0;
};
