#pragma once

#include <QString>
#include <cstdint>

// What a sync worker did with its contact. A worker's 0x52F carries a pointer to it in lParam,
// valid only while the message is handled.
struct ContactSyncOutcome {
    enum Result {
        NotFound,      // the contact store gave no item at the index
        Matched,       // already in the directory: its row is marked seen
        Stored,        // geocoded and inserted
        NoAddress,     // nothing to geocode, nothing stored
        GeocodeFailed, // nothing stored; reason says why
    };

    int contactIndex = 0;
    int32_t id = 0;
    QString name;
    QString address;
    Result result = NotFound;
    QString reason; // for GeocodeFailed, or a Stored row without a position
    // Why the contact has no position on the map, for the contacts that end without one.
    enum Unplaced { Placed, NoAddressGiven, AddressNotFound, GeocodingFailed };
    Unplaced unplaced = Placed;
    double latitude = 0;
    double longitude = 0;
};
