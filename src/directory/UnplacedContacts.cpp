/*
 * Keeps the unplaced-contacts table through DirectoryStore statements: beginPass clears the seen
 * marks, record updates or marks each contact, endPass deletes what stayed unseen, and list reads
 * the rows back for display.
 */
#include "directory/UnplacedContacts.h"

#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"

namespace {
// Any stored value outside the three unplaced reasons, Placed included, reads back as
// GeocodingFailed.
ContactSyncOutcome::Unplaced reasonOf(int stored) {
    switch (stored) {
    case ContactSyncOutcome::NoAddressGiven:
    case ContactSyncOutcome::AddressNotFound:
    case ContactSyncOutcome::GeocodingFailed:
        return static_cast<ContactSyncOutcome::Unplaced>(stored);
    default:
        return ContactSyncOutcome::GeocodingFailed;
    }
}
} // namespace

UnplacedContacts::UnplacedContacts(DirectoryStore& directory) : directory(directory) {}

void UnplacedContacts::record(const ContactSyncOutcome& outcome) {
    // NotFound leaves the table untouched, so the contact's row stays as it was.
    switch (outcome.result) {
    case ContactSyncOutcome::NotFound:
        return;
    case ContactSyncOutcome::Matched:
        // Known by name and address: still placed, or still not.
        directory.execute(DirectoryStatements::markUnplacedSeen(outcome.id));
        return;
    default:
        store(outcome);
    }
}

void UnplacedContacts::store(const ContactSyncOutcome& outcome) {
    // The old row goes first, so a contact now placed simply leaves the table and an unplaced one
    // never appears twice.
    directory.execute(DirectoryStatements::deleteUnplaced(outcome.id));
    if (outcome.unplaced != ContactSyncOutcome::Placed) {
        directory.execute(DirectoryStatements::insertUnplaced(outcome.id, outcome.name,
                                                              outcome.address, outcome.unplaced));
    }
}

void UnplacedContacts::beginPass() {
    directory.execute(DirectoryStatements::clearUnplacedSeen());
}

void UnplacedContacts::endPass() {
    directory.execute(DirectoryStatements::deleteUnseenUnplaced());
}

std::vector<UnplacedContacts::Contact> UnplacedContacts::list() const {
    std::vector<Contact> contacts;
    for (const QString& row : directory.execute(DirectoryStatements::selectUnplaced()).rows) {
        // Each row is id;name;address;reason, with name and address passing through fromHex; a row
        // with fewer than four fields is skipped.
        const QStringList values = row.split(QLatin1Char(';'));
        if (values.size() < 4)
            continue;
        contacts.push_back({values[0].toInt(), DirectoryStatements::fromHex(values[1]),
                            DirectoryStatements::fromHex(values[2]), reasonOf(values[3].toInt())});
    }
    return contacts;
}

QSet<uint32_t> UnplacedContacts::ids() const {
    return idsOf(list());
}

QSet<uint32_t> UnplacedContacts::idsOf(const std::vector<Contact>& contacts) {
    QSet<uint32_t> found;
    for (const Contact& contact : contacts)
        found.insert(static_cast<uint32_t>(contact.id));
    return found;
}

QString UnplacedContacts::reasonText(ContactSyncOutcome::Unplaced reason) {
    switch (reason) {
    case ContactSyncOutcome::NoAddressGiven:
        return QStringLiteral("주소 없음");
    case ContactSyncOutcome::AddressNotFound:
        return QStringLiteral("주소를 찾지 못함");
    // GeocodingFailed and any other value share the generic failure text.
    default:
        return QStringLiteral("위치 가져오기 실패");
    }
}
