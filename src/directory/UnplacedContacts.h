#pragma once

#include "directory/ContactSyncOutcome.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

class DirectoryStore;

// The contacts the last passes could not place on the map, and why: kept in a table of their
// own beside Directory, whose layout stays as it is. Passes keep it as they keep Directory:
// every contact they handle is recorded or cleared, and a completed pass drops the contacts it
// did not see.
class UnplacedContacts {
public:
    struct Contact {
        int32_t id = 0;
        QString name;
        QString address;
        ContactSyncOutcome::Unplaced reason = ContactSyncOutcome::Placed;
    };

    explicit UnplacedContacts(DirectoryStore& directory);

    // One contact's outcome, on its worker's thread.
    void record(const ContactSyncOutcome& outcome);
    void beginPass();
    void endPass();

    // Ordered by name.
    std::vector<Contact> list() const;
    QSet<uint32_t> ids() const;
    static QSet<uint32_t> idsOf(const std::vector<Contact>& contacts);

    // How the list page says why.
    static QString reasonText(ContactSyncOutcome::Unplaced reason);

private:
    void store(const ContactSyncOutcome& outcome);

    DirectoryStore& directory;
};
