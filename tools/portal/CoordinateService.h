/*
 * Declares the coordinate conversion endpoint. It holds a reference to a PlaneProjection it does
 * not own, so the projection must outlive it.
 */
#pragma once

#include "PlaneProjection.h"
#include "PortalQuery.h"
#include "PortalReply.h"

// "/service/coordconverter.php?appid=..&x=..&y=..&before=WGS|KTM|TM&after=..&output=xml":
// root/ResultSet/body/after/x,y.
class CoordinateService {
public:
    explicit CoordinateService(const PlaneProjection& projection) : projection(projection) {}
    PortalReply answer(const PortalQuery& query) const;

private:
    const PlaneProjection& projection;
};
