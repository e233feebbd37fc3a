#pragma once

#include "platform/Contact.h"

#include <QList>
#include <QSet>
#include <QString>

class ContactStore;

// The contacts of the store's folder at the moment it was taken, in a stable order. Items are
// read from their cards on demand, so several threads may read items at once.
class ContactItems {
public:
    struct Entry {
        uint32_t oid;
        QString fileName;
    };

    ContactItems() = default;
    ContactItems(const ContactStore* store, QList<Entry> entries);

    int count() const { return static_cast<int>(entries.size()); }
    // The contact at a 1-based position; false when there is none or its card cannot be read.
    bool item(int position, Contact* contact) const;
    // The items whose object id is one of oids, in the same order.
    ContactItems only(const QSet<uint32_t>& oids) const;

private:
    const ContactStore* store = nullptr;
    QList<Entry> entries;
};
