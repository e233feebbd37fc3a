/*
 * Answers a reverse-geocoding request with the neighbourhood nearest the given position, writing a
 * location only when that neighbourhood lies within AreaRadiusMetres.
 */
#include "ReverseGeocodeService.h"

#include "XmlAnswer.h"

PortalReply ReverseGeocodeService::answer(const PortalQuery& query) const {
    const std::optional<double> latitude = query.number("latitude");
    const std::optional<double> longitude = query.number("longitude");
    double metres = 0;
    const Region* town = latitude && longitude
                             ? data.nearestNeighbourhood({*latitude, *longitude}, metres)
                             : nullptr;
    // Missing or unparsable coordinates leave town null, so found is false and the head reports
    // Error 1.
    const bool found = town && metres <= AreaRadiusMetres;
    XmlAnswer xml;
    xml.open("root");
    xml.open("ResultSet");
    xml.open("head");
    xml.field("Error", found ? 0L : 1L);
    xml.field("ErrorMessage", found ? QString() : QStringLiteral("no address at this position"));
    xml.field("Found", found ? 1L : 0L);
    xml.close();
    if (found) {
        xml.open("location");
        xml.field("country", QStringLiteral("대한민국"));
        xml.field("state", data.cityName());
        xml.field("county", town->district);
        xml.field("town", town->name);
        xml.field("latitude", *latitude, 6);
        xml.field("longitude", *longitude, 6);
        xml.close();
    }
    xml.close();
    xml.close();
    // Status 400 only for missing coordinates; a position outside the area is still 200 with Error
    // 1.
    return xml.reply(latitude && longitude ? 200 : 400);
}
