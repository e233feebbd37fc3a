/*
 * Picks the position distances are measured from.
 */
#include "search/ReferencePoint.h"

#include "canvas/MapViewState.h"
#include "gps/GpsFix.h"
#include "gps/GpsReceiver.h"

ReferencePoint ReferencePoint::choose(const GpsFix& fix, const ReferencePoint& handSet,
                                      const ReferencePoint& mapCentre) {
    const ReferencePoint gps{fix.latitude, fix.longitude};
    // Both the receiver's own fix flag and non-zero coordinates are required before the GPS fix is
    // used.
    if (fix.hasFix() && gps.isValid())
        return gps;
    return handSet.isValid() ? handSet : mapCentre;
}

ReferencePoint ReferencePoint::current(const GpsReceiver* receiver, const ReferencePoint& handSet) {
    const MapViewState& view = MapViewState::Instance();
    // Without a receiver, a value-initialized GpsFix is passed to choose.
    return choose(receiver != nullptr ? receiver->fix() : GpsFix{}, handSet,
                  {view.centreLatitude, view.centreLongitude});
}
