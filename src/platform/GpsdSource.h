#pragma once

#include "platform/GpsSource.h"

#include <gps.h>
#include <string>

// gpsd, watched through libgps in JSON mode. Connects on the first collect and again after gpsd
// went away.
class GpsdSource : public GpsSource {
public:
    static constexpr const char* DefaultHost = "localhost";
    static constexpr const char* DefaultPort = "2947";

    GpsdSource(std::string host, std::string port);
    ~GpsdSource() override;

    void collect(GpsObservation& observation) override;

private:
    bool connect();
    void disconnect();
    void take(GpsObservation& observation, GpsObservation::Clock::time_point now) const;

    std::string host;
    std::string port;
    gps_data_t data{};
    bool connected = false;
};
