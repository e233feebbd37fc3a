/*
 * Reverse-geocodes one latitude and longitude through the configured service and prints the
 * address in UTF-8.
 */
#include "ServiceSetup.h"
#include "geo/ReverseGeocoder.h"

#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {
int usage() {
    std::fprintf(stderr, "usage: orvina-cli rgc LATITUDE LONGITUDE\n");
    return 2;
}
} // namespace

// Prints the address the reverse-geocoding service gives for a position.
int runRgc(const QStringList& arguments) {
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = arguments.value(0).toDouble(&latitudeOk);
    const double longitude = arguments.value(1).toDouble(&longitudeOk);
    if (arguments.size() != 2 || !latitudeOk || !longitudeOk || !std::isfinite(latitude) ||
        !std::isfinite(longitude))
        return usage();
    if (!setUpServiceHosts())
        return 1;
    // Two steps: request must return 0 before readAddress is called. Any other code is printed in
    // hex.
    const uint32_t code = ReverseGeocoder::request(latitude, longitude);
    if (code != 0) {
        std::fprintf(stderr, "orvina-cli: no answer from the reverse-geocoding service (0x%08X)\n",
                     code);
        return 1;
    }
    const QString address = ReverseGeocoder::readAddress();
    // An empty address means the service answered but named no place.
    if (address.isEmpty()) {
        std::fprintf(stderr, "orvina-cli: the service found no address for this position\n");
        return 1;
    }
    std::printf("%s\n", address.toUtf8().constData());
    return 0;
}
