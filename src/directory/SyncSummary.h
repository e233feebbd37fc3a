#pragma once

#include "directory/ContactSyncOutcome.h"

#include <QString>

// What one sync pass did, told to the user when it ends: how many acquaintances have a place on
// the map, how many have none, and why, in short.
class SyncSummary {
public:
    void add(const ContactSyncOutcome& outcome);
    void clear() { *this = SyncSummary(); }

    int placed() const { return placedCount; }
    int notPlaced() const { return withoutAddress + addressUnknown + unreachable + vanished; }
    // A few lines of Korean, a reason only when some contact had it.
    QString text() const;

private:
    int placedCount = 0;
    int withoutAddress = 0;
    int addressUnknown = 0;
    int unreachable = 0;
    int vanished = 0;
};
