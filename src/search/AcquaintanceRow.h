#pragma once

#include "directory/AcquaintanceIndex.h"
#include "search/ReferencePoint.h"

#include <QString>
#include <cstdint>
#include <vector>

// One acquaintance as the search and list pages show it: distance text and direction from the
// reference point, both empty without a position.
struct AcquaintanceRow {
    int32_t id = 0;
    QString name;
    QString address;
    QString distanceText;
    QString direction;
    double latitude = 0;
    double longitude = 0;
    double metres = 0;
    bool placed = false; // it has a position, and so has the reference point

    bool hasPosition() const { return latitude != 0 && longitude != 0; }

    static AcquaintanceRow of(const AcquaintanceIndex::Entry& entry, const ReferencePoint& from);
};

// Nearest first, acquaintances without a position last; equals by name.
void SortByDistance(std::vector<AcquaintanceRow>& rows);
// By name; equals by distance.
void SortByName(std::vector<AcquaintanceRow>& rows);
