/*
 * Pulls fixes from gpsd through libgps. collect connects only when no session is open, then reads
 * every report already waiting without blocking and hands each one to take, which copies only the
 * parts gpsd marked as set. A read error closes the session, so the next collect connects again;
 * connected is the flag each path checks before touching data.
 */
#include "platform/GpsdSource.h"

#include <cmath>

GpsdSource::GpsdSource(std::string hostName, std::string portName)
    : host(std::move(hostName)), port(std::move(portName)) {}

GpsdSource::~GpsdSource() {
    disconnect();
}

bool GpsdSource::connect() {
    if (gps_open(host.c_str(), port.c_str(), &data) != 0)
        return false;
    // Set before gps_stream so that the disconnect on its failure really closes the session that
    // gps_open opened.
    connected = true;
    if (gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        disconnect();
        return false;
    }
    return true;
}

void GpsdSource::disconnect() {
    if (!connected)
        return;
    gps_close(&data);
    // Clears what the closed session left in data before any later connect.
    data = gps_data_t{};
    connected = false;
}

void GpsdSource::collect(GpsObservation& observation) {
    if (!connected && !connect())
        return;
    // A zero timeout only polls, so the loop ends as soon as nothing more is waiting and collect
    // never blocks.
    while (gps_waiting(&data, 0)) {
        // set is cleared before each read so that take sees only the fields this report carried.
        data.set = 0;
        const int read = gps_read(&data, nullptr, 0);
        if (read < 0) {
            disconnect();
            return;
        }
        if (read == 0) // only part of a message so far
            return;
        take(observation, GpsObservation::Clock::now());
    }
}

void GpsdSource::take(GpsObservation& observation, GpsObservation::Clock::time_point now) const {
    // A fix time of zero or less counts as no time.
    if ((data.set & TIME_SET) && data.fix.time.tv_sec > 0)
        observation.setTime(now);
    if ((data.set & LATLON_SET) && data.fix.mode >= MODE_2D && std::isfinite(data.fix.latitude) &&
        std::isfinite(data.fix.longitude))
        observation.setPosition(data.fix.latitude, data.fix.longitude, now);
    if (data.set & SATELLITE_SET) {
        // Negative counts from libgps become zero before the unsigned cast.
        observation.setSatellitesUsed(static_cast<uint32_t>(std::max(data.satellites_used, 0)),
                                      now);
        observation.setSatellitesInView(static_cast<uint32_t>(std::max(data.satellites_visible, 0)),
                                        now);
    }
}
