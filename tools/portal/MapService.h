#pragma once

#include "MapFrame.h"
#include "PlaneProjection.h"
#include "PortalReply.h"
#include "RecentMapImages.h"
#include "SeoulData.h"

// The map images of the five providers, each under its own path and query keys.
class MapService {
public:
    MapService(const SeoulData& data, const PlaneProjection& projection)
        : data(data), projection(projection) {}
    PortalReply answer(MapStyle style, const PortalQuery& query) const;

    // The image bytes of a frame in its format.
    std::string render(const MapFrame& frame) const;

private:
    const SeoulData& data;
    const PlaneProjection& projection;
    mutable RecentMapImages recent;
};
