#include "search/ReferencePoint.h"

#include "gps/GpsFix.h"

ReferencePoint ReferencePoint::choose(const GpsFix& fix, const ReferencePoint& handSet,
                                      const ReferencePoint& mapCentre) {
    const ReferencePoint gps{fix.latitude, fix.longitude};
    if (fix.hasFix() && gps.isValid())
        return gps;
    return handSet.isValid() ? handSet : mapCentre;
}
