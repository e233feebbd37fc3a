#pragma once

#include <cstdint>

// Makes sure the device's Internet connection is up before a download. On the handheld this asks
// the platform's connection manager; Linux has none (the library is never found), so the network
// is whatever the system has brought up and there is nothing to wait for.
class DataConnection {
public:
    DataConnection() = default;

    // Returns 0, at once.
    uint32_t Ensure();
};
