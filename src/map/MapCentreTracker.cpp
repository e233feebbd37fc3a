/*
 * Chooses the map centre from the GPS fix and the saved position, and writes it into the shared
 * MapViewState. It also keeps that centre as the last position, which HasMoved measures movement
 * from. The GPS is read only through the GpsPositionSource callbacks, so a tracker can be built
 * over the receiver or over any other source. A zero coordinate is treated as having no fix, or
 * nothing saved.
 */
#include "map/MapCentreTracker.h"

#include "app/AppSettings.h"
#include "canvas/MapViewState.h"
#include "gps/GpsReceiver.h"
#include "map/Geodesy.h"

#include <cmath>
#include <utility>

namespace {
constexpr int StartReadings = 5;

double average(const std::function<double()>& read) {
    double sum = 0;
    for (int i = 0; i < StartReadings; ++i)
        sum += read();
    // Multiplying by 0.2 gives the mean of the StartReadings (5) readings; a different count would
    // need this factor changed too.
    return sum * 0.2;
}

bool bothZero(double latitude, double longitude) {
    return latitude == 0 && longitude == 0;
}

bool eitherZero(double latitude, double longitude) {
    return latitude == 0 || longitude == 0;
}
} // namespace

MapCentreTracker::MapCentreTracker(const GpsReceiver& receiver)
    : MapCentreTracker(GpsPositionSource{[&receiver] { return receiver.latitude(); },
                                         [&receiver] { return receiver.longitude(); }}) {}

MapCentreTracker::MapCentreTracker(GpsPositionSource source) : gps(std::move(source)) {
    double startLatitude = DefaultCentreLatitude;
    double startLongitude = DefaultCentreLongitude;
    // The averages only test for a fix; the start centre is then taken from a fresh reading. If
    // either average is zero, the default centre is kept.
    if (!eitherZero(average(gps.latitude), average(gps.longitude))) {
        startLatitude = gps.latitude();
        startLongitude = gps.longitude();
    }
    const AppSettings& settings = AppSettings::Instance();
    // A saved position wins over the GPS. Both zero means nothing was saved, so the GPS or default
    // start is used. Exactly one zero is treated as unusable and gives the default.
    if (bothZero(settings.savedLatitude, settings.savedLongitude))
        setCentre(startLatitude, startLongitude);
    else if (eitherZero(settings.savedLatitude, settings.savedLongitude))
        setCentre(DefaultCentreLatitude, DefaultCentreLongitude);
    else
        setCentre(settings.savedLatitude, settings.savedLongitude);
}

bool MapCentreTracker::HasMoved() {
    const double latitude = gps.latitude();
    const double longitude = gps.longitude();
    if (eitherZero(latitude, longitude))
        return false;
    // The 0.03 km threshold is turned into degrees at the last latitude, separately for each axis.
    const double a = MovementKm * DegreesPerKm(lastLatitude_, LatitudeDegreesPerKm);
    const double b = MovementKm * DegreesPerKm(lastLatitude_, LongitudeDegreesPerKm);
    // When the fix stays inside both thresholds, the last position is not updated. Slow drift
    // therefore builds up until it crosses a threshold.
    if (std::fabs(latitude - lastLatitude_) < a && std::fabs(longitude - lastLongitude_) < b)
        return false;
    lastLatitude_ = latitude;
    lastLongitude_ = longitude;
    return true;
}

void MapCentreTracker::recentre() {
    const AppSettings& settings = AppSettings::Instance();
    const MapViewState& view = MapViewState::Instance();
    if (bothZero(settings.savedLatitude, settings.savedLongitude))
        setCentre(DefaultCentreLatitude, DefaultCentreLongitude);
    else if (gps.latitude() != 0)
        setCentre(view.centreLatitude, view.centreLongitude);
    else if (eitherZero(settings.savedLatitude, settings.savedLongitude))
        setCentre(DefaultCentreLatitude, DefaultCentreLongitude);
    else
        setCentre(settings.savedLatitude, settings.savedLongitude);
}

void MapCentreTracker::setCentre(double latitude, double longitude) {
    MapViewState& view = MapViewState::Instance();
    view.centreLatitude = latitude;
    view.centreLongitude = longitude;
    // Resetting the last position makes HasMoved measure from the new centre.
    lastLatitude_ = latitude;
    lastLongitude_ = longitude;
}
