#pragma once

#include "PlaneProjection.h"
#include "PortalQuery.h"
#include "PortalReply.h"
#include "SeoulData.h"

// "/api/geocode.php?key=..&query=..": geocode/item/point/x,y in KTM metres for an address of
// the data set (city, district, neighbourhood, lot number); no item for an unknown address.
class GeocodeService {
public:
    GeocodeService(const SeoulData& data, const PlaneProjection& projection)
        : data(data), projection(projection) {}
    PortalReply answer(const PortalQuery& query) const;
    // Where an address lies; false when the data set does not know it.
    bool locate(const QString& address, GeoPoint& point) const;

private:
    const SeoulData& data;
    const PlaneProjection& projection;
};
