/*
 * Finds which of eight compass points leads from one position to another. It measures the east and
 * north offsets in metres with the map's geodesy functions, turns them into a bearing clockwise
 * from north, and rounds that bearing to the nearest 45 degree sector.
 */
#include "search/CompassDirection.h"

#include "map/Geodesy.h"

#include <cmath>

namespace {
const char16_t* const Directions[8] = {u"북", u"북동", u"동", u"남동",
                                       u"남", u"남서", u"서", u"북서"};
constexpr double SectorDegrees = 45;
} // namespace

QString CompassDirection(double fromLatitude, double fromLongitude, double toLatitude,
                         double toLongitude) {
    // Metres along the parallel and the meridian, as the map measures them.
    const double east = std::copysign(EastWestDistance(fromLatitude, fromLongitude, toLongitude),
                                      toLongitude - fromLongitude);
    const double north =
        std::copysign(NorthSouthDistance(fromLatitude, toLatitude), toLatitude - fromLatitude);
    if (east == 0 && north == 0)
        return QString();
    const double bearing = std::atan2(east, north) * RadToDeg; // clockwise from north
    // Adding half a sector before flooring rounds to the nearest sector. For example, 100 degrees
    // gives floor(2.72) = 2, which is 동, and -100 degrees gives floor(-1.72) = -2, which wraps to
    // 6, 서.
    const int sector = static_cast<int>(std::floor(bearing / SectorDegrees + 0.5));
    return QString::fromUtf16(Directions[(sector % 8 + 8) % 8]);
}
