#pragma once

#include <functional>

// How the map layer reads the user's position: the latitude and longitude accessors of the
// shared GpsReceiver (0 means no position yet). Two readers rather than the receiver itself, so
// that tests can feed fixes without a GPS service and its poll loop.
struct GpsPositionSource {
    std::function<double()> latitude = [] { return 0.0; };
    std::function<double()> longitude = [] { return 0.0; };
};
