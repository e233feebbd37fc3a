#pragma once

#include "platform/GpsPosition.h"

#include <cstdint>

// A handle to one open session of the GPS service; 0 is no handle.
using GpsHandle = uint32_t;

// The system's GPS service: open a session, ask it for the latest position no older than a given
// age, close it. Results are 0 on success, an error code otherwise.
class GpsService {
public:
    static constexpr uint32_t ErrorInvalidHandle = 6;
    static constexpr uint32_t ErrorInvalidParameter = 87;

    virtual ~GpsService() = default;

    // A new session, or 0 when the service cannot be opened.
    virtual GpsHandle open() = 0;
    // Fills the fields of the record for which data arrived within maximumAgeMs and marks them in
    // dwValidFields; the other fields keep what the record held. flags must be 0.
    virtual uint32_t getPosition(GpsHandle handle, GpsPosition& position, uint32_t maximumAgeMs,
                                 uint32_t flags) = 0;
    virtual uint32_t close(GpsHandle handle) = 0;
};
