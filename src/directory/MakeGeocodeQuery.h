#pragma once

#include <QString>

// The geocoding query for an address: blanks removed and cut after the lot number that follows
// the neighbourhood ("동") or street section ("가"); an address without one is sent unchanged.
QString MakeGeocodeQuery(const QString& address);
