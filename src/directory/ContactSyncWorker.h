#pragma once

#include "directory/ContactSyncOutcome.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncJob.h"

#include <QString>
#include <cstdint>

struct Contact;

// Brings one contact into the directory: matched by name and address, or geocoded and
// inserted. Runs on its own thread; several run at once.
class ContactSyncWorker {
public:
    static constexpr const char* GeocodeKey = "4f0e2b9a71c35d86e0a4b7c2d9f1836e";
    static constexpr const char* ResponsePrefix = "geoconv";

    ContactSyncWorker(DirectoryStore& directory, const SyncJob& job);

    // Everything but the report: the contact's outcome. The response file is gone afterwards.
    ContactSyncOutcome run();

    static QString geocodeUrl(const QString& query);
    // "geoconv" + index + ".xml" in the data directory.
    static QString responseFilePath(int contactIndex);
    // Reads the geocoder's answer stored at filePath after a download with that result: true
    // with the KTM point (x and y untouched when the item has none), false with the reason.
    static bool readPoint(const QString& filePath, uint32_t download, ContactSyncOutcome& outcome,
                          long* x, long* y);

private:
    // True when the contact needs no geocoding: matched, or the directory refused the select.
    bool matchKnown(ContactSyncOutcome& outcome);
    // Runs a statement of this contact; a refusal makes the outcome NotStored with its reason.
    DirectoryStore::Result execute(const QString& statement, ContactSyncOutcome& outcome);
    void geocodeAndStore(ContactSyncOutcome& outcome);
    void store(ContactSyncOutcome& outcome, long x, long y);

    DirectoryStore& directory;
    SyncJob job;
};
