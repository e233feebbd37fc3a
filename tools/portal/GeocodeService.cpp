/*
 * Turns an address of the data set into a point and answers the geocode request as XML in KTM
 * metres. locate strips spaces, lets RegionMatch split the text into a known place and a rest, and
 * spreads lot numbers around a neighbourhood's position. answer runs locate, then the projection,
 * and writes one item only when both succeed.
 */
#include "GeocodeService.h"

#include "RegionMatch.h"
#include "XmlAnswer.h"
#include "map/Geodesy.h"

#include <cmath>

namespace {
// Leading decimal number of a text, 0 when there is none.
long leadingNumber(const QString& text) {
    long number = 0;
    for (const QChar c : text) {
        // The first non-digit ends the number, so "12a" gives 12; once the value passes 100000, no
        // further digits are read.
        if (!c.isDigit() || number > 100000)
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

// Lot numbers spread over a few hundred metres around the neighbourhood, always the same spot
// for the same number.
GeoPoint lotPosition(const GeoPoint& centre, long lot) {
    if (lot == 0)
        return centre;
    // Both offsets stay in -300..300. Lot 1 gives east 7919 % 601 - 300 = -194 and north 104729 %
    // 601 - 300 = -145.
    const double east = double(lot * 7919 % 601 - 300);
    const double north = double(lot * 104729 % 601 - 300);
    double longitude = OffsetLongitude(centre.latitude, centre.longitude, east);
    // Brings a longitude pushed past 180 back into range on the other side.
    if (longitude > 180)
        longitude -= 360;
    return {OffsetLatitude(centre.latitude, north), longitude};
}
} // namespace

bool GeocodeService::locate(const QString& address, GeoPoint& point) const {
    QString text = address;
    text.remove(QLatin1Char(' '));
    const RegionMatch match = RegionMatch::read(data, text);
    // A rest that does not start with a digit cannot be a lot number, so the address is unknown.
    if (!match.rest.isEmpty() && !match.rest.front().isDigit())
        return false;
    if (const Region* region = match.region()) {
        point = lotPosition(region->position, leadingNumber(match.rest));
        return true;
    }
    // A city name with nothing after it maps to the city centre; a city name followed by text that
    // matched no region fails.
    if (match.cityNamed && match.rest.isEmpty()) {
        point = data.cityCentre();
        return true;
    }
    return false;
}

PortalReply GeocodeService::answer(const PortalQuery& query) const {
    const QString address = query.text("query");
    XmlAnswer xml;
    xml.open("geocode");
    xml.field("userquery", address);
    GeoPoint point;
    double x = 0;
    double y = 0;
    if (locate(address, point) && projection.convert(PlaneProjection::Wgs, PlaneProjection::Ktm,
                                                     point.longitude, point.latitude, x, y)) {
        // total is 1 only when the address was found and its projected point is finite; x and y
        // are rounded to whole metres.
        xml.field("total", 1L);
        xml.open("item");
        xml.open("point");
        xml.field("x", std::lround(x));
        xml.field("y", std::lround(y));
        xml.close();
        xml.field("address", address);
        xml.close();
    } else {
        xml.field("total", 0L);
    }
    xml.close();
    return xml.reply();
}
