/*
 * Keeps one session per open handle, each pairing a source made by the factory with the
 * observation it fills. open builds and starts the session outside the lock and then registers it
 * under a fresh handle; getPosition and close look sessions up under the mutex, which also
 * serializes every collect call made by getPosition.
 */
#include "platform/SystemGpsService.h"

#include "platform/GpsSourceSettings.h"
#include "platform/Registry.h"

SystemGpsService::SystemGpsService()
    : SystemGpsService(
          [] { return GpsSourceSettings::fromRegistry(Registry::load()).createSource(); }) {}

SystemGpsService::SystemGpsService(SourceFactory sourceFactory)
    : factory(std::move(sourceFactory)) {}

GpsHandle SystemGpsService::open() {
    Session session{factory(), GpsObservation()};
    // A factory that yields no source makes open fail with handle 0, which no session is ever
    // given.
    if (!session.source)
        return 0;
    // Connects now, so that data is there by the first position request.
    session.source->collect(session.observation);
    std::lock_guard<std::mutex> guard(lock);
    // Steps to the next handle, skipping 0 and any still-open handle once the counter wraps.
    do
        ++lastHandle;
    while (lastHandle == 0 || sessions.count(lastHandle) != 0);
    sessions.emplace(lastHandle, std::move(session));
    return lastHandle;
}

uint32_t SystemGpsService::getPosition(GpsHandle handle, GpsPosition& position,
                                       uint32_t maximumAgeMs, uint32_t flags) {
    if (flags != 0 || position.dwVersion != GpsPosition::Version ||
        position.dwSize != sizeof(GpsPosition))
        return ErrorInvalidParameter;
    std::lock_guard<std::mutex> guard(lock);
    const auto found = sessions.find(handle);
    if (found == sessions.end())
        return ErrorInvalidHandle;
    Session& session = found->second;
    session.source->collect(session.observation);
    session.observation.fill(position, std::chrono::milliseconds(maximumAgeMs),
                             GpsObservation::Clock::now());
    return 0;
}

uint32_t SystemGpsService::close(GpsHandle handle) {
    std::unique_ptr<GpsSource> source;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = sessions.find(handle);
        if (found == sessions.end())
            return ErrorInvalidHandle;
        // Moved out so the source is destroyed when this function returns, after the lock is
        // released.
        source = std::move(found->second.source);
        sessions.erase(found);
    }
    return 0;
}

int SystemGpsService::openHandleCount() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(sessions.size());
}
