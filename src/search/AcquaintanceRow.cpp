/*
 * Builds display rows for acquaintances, adding distance and compass direction from a reference
 * point when both sides have a position. It then orders the rows either by distance or by name,
 * with the other key and then the id breaking ties.
 */
#include "search/AcquaintanceRow.h"

#include "canvas/FormatDistanceText.h"
#include "map/Geodesy.h"
#include "search/CompassDirection.h"

#include <algorithm>

AcquaintanceRow AcquaintanceRow::of(const AcquaintanceIndex::Entry& entry,
                                    const ReferencePoint& from) {
    AcquaintanceRow row;
    row.id = entry.id;
    row.name = entry.name;
    row.address = entry.address;
    row.latitude = entry.latitude;
    row.longitude = entry.longitude;
    // An unplaced row keeps metres 0 and empty texts; the sorts below compare placed first and so
    // group such rows.
    row.placed = entry.hasPosition() && from.isValid();
    if (!row.placed)
        return row;
    row.metres =
        GreatCircleDistance(from.latitude, entry.latitude, from.longitude, entry.longitude);
    row.distanceText = FormatDistanceText(row.metres);
    row.direction =
        CompassDirection(from.latitude, from.longitude, entry.latitude, entry.longitude);
    return row;
}

namespace {
bool nearer(const AcquaintanceRow& a, const AcquaintanceRow& b) {
    if (a.placed != b.placed)
        return a.placed;
    return a.metres < b.metres;
}

bool sameDistance(const AcquaintanceRow& a, const AcquaintanceRow& b) {
    return a.placed == b.placed && a.metres == b.metres;
}

bool byName(const AcquaintanceRow& a, const AcquaintanceRow& b) {
    const int order = a.name.compare(b.name);
    return order != 0 ? order < 0 : a.id < b.id;
}
} // namespace

void SortByDistance(std::vector<AcquaintanceRow>& rows) {
    std::sort(rows.begin(), rows.end(), [](const AcquaintanceRow& a, const AcquaintanceRow& b) {
        // Placed rows come before unplaced ones. Unplaced rows all have metres 0, so among them
        // sameDistance holds and names decide. Example: A and C placed at 500 m and B unplaced
        // sort as A, C, B when A's name comes first.
        return sameDistance(a, b) ? byName(a, b) : nearer(a, b);
    });
}

void SortByName(std::vector<AcquaintanceRow>& rows) {
    std::sort(rows.begin(), rows.end(), [](const AcquaintanceRow& a, const AcquaintanceRow& b) {
        const int order = a.name.compare(b.name);
        if (order != 0)
            return order < 0;
        return sameDistance(a, b) ? a.id < b.id : nearer(a, b);
    });
}
