#pragma once

#include "PlaneProjection.h"
#include "PortalQuery.h"
#include "SeoulRecords.h"

#include <optional>

enum class MapStyle { Naver, Yahoo, Google, Paran, Daum };

// What one map image shows: its centre, the ground distance of one pixel in each direction as
// the program's own geodesy measures it, its size and file format.
struct MapFrame {
    MapStyle style = MapStyle::Yahoo;
    GeoPoint centre;
    double metresPerPixelX = 1;
    double metresPerPixelY = 1;
    int width = 0;
    int height = 0;
    const char* format = "PNG";

    // The frame a provider's request asks for; empty when the request is incomplete or out of
    // range. Plane centres are converted back to WGS84 with the projection.
    static std::optional<MapFrame> read(MapStyle style, const PortalQuery& query,
                                        const PlaneProjection& projection);

    static constexpr int MaximumSide = 2048;
};
