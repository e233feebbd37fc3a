/*
 * Asks the address book for an acquaintance by identifier and repackages the first row it delivers
 * as a ContactCard for a caller's function. The card's photo pointer refers to the delivered
 * image, so it lives only for that callback.
 */
#include "search/ContactCardLookup.h"

#include "directory/AddressBook.h"

namespace {
struct Lookup {
    const std::function<void(const ContactCard&)>& show;
    bool found = false;
};

void deliver(int32_t /*id*/, const QString& name, const QString& company, const QString& address,
             const QString& email, const QString& mobilePhone, const QString& businessPhone,
             const QString& homePhone, const QImage& picture, int /*flag*/, void* context) {
    auto* lookup = static_cast<Lookup*>(context);
    // The found flag also tells LookupContactCard whether any row arrived at all.
    if (lookup->found)
        return; // several rows with one identifier: the first one is shown
    lookup->found = true;
    const ContactCard card{
        name,        company,       address,   email,
        mobilePhone, businessPhone, homePhone, picture.isNull() ? nullptr : &picture};
    lookup->show(card);
}
} // namespace

bool LookupContactCard(AddressBook& addressBook, int32_t id,
                       const std::function<void(const ContactCard&)>& show) {
    Lookup lookup{show};
    addressBook.lookup(id, deliver, &lookup);
    return lookup.found;
}

QImage LookupPhoto(AddressBook& addressBook, int32_t id) {
    QImage photo;
    LookupContactCard(addressBook, id, [&photo](const ContactCard& card) {
        if (card.photo != nullptr)
            photo = *card.photo;
    });
    return photo;
}
