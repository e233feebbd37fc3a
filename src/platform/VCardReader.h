#pragma once

#include "platform/Contact.h"

#include <QByteArray>
#include <QList>

// Reads the vCards that address books export: 2.1 (quoted-printable, bare type parameters,
// unindented base64), 3.0 and 4.0 (escapes, data: URIs), with line folding and any charset the
// card names. Malformed input gives partial contacts, never a failure.
class VCardReader {
public:
    // Every card of the bytes, in order.
    static QList<Contact> read(const QByteArray& bytes);
    // The bytes of each card from BEGIN:VCARD to END:VCARD, for storing cards one per file.
    static QList<QByteArray> splitCards(const QByteArray& bytes);
};
