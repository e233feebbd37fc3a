#pragma once

#include <functional>

// How the map layer reads the user's position: the latitude and longitude accessors of the
// shared GpsReceiver (0 means no position yet). Kept as two readers so that the map layer does
// not depend on how the receiver is built, and tests can feed fixes.
struct GpsPositionSource {
    std::function<double()> latitude = [] { return 0.0; };
    std::function<double()> longitude = [] { return 0.0; };
};
