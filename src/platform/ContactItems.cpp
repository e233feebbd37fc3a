/*
 * A snapshot of contact entries that resolves a position to a card read through the store only
 * when asked, and can be narrowed to a set of ids.
 */
#include "platform/ContactItems.h"

#include "platform/ContactStore.h"

ContactItems::ContactItems(const ContactStore* store, QList<Entry> entries)
    : store(store), entries(std::move(entries)) {}

ContactItems ContactItems::only(const QSet<uint32_t>& oids) const {
    QList<Entry> kept;
    for (const Entry& entry : entries) {
        if (oids.contains(entry.oid))
            kept.append(entry);
    }
    return ContactItems(store, kept);
}

bool ContactItems::item(int position, Contact* contact) const {
    // Positions are 1-based, so position 1 maps to entries[0]; a default-constructed list has no
    // store and yields nothing.
    if (store == nullptr || position < 1 || position > count())
        return false;
    const Entry& entry = entries[position - 1];
    return store->readCard(entry.fileName, entry.oid, contact);
}
