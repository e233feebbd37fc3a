#pragma once

#include "search/ContactCard.h"

#include <cstdint>
#include <functional>

class AddressBook;

// Looks an acquaintance up (contact store, else directory) and hands its values to show as the
// acquaintance card takes them with 0x531; false when no one has the identifier. The card is
// valid only during the call.
bool LookupContactCard(AddressBook& addressBook, int32_t id,
                       const std::function<void(const ContactCard&)>& show);
// The acquaintance's photo, null when there is none.
QImage LookupPhoto(AddressBook& addressBook, int32_t id);
