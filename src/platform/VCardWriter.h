#pragma once

#include "platform/Contact.h"

#include <QByteArray>
#include <QString>

// Writes one contact as a vCard 3.0 with CRLF line ends, escapes and lines folded at 75 octets.
class VCardWriter {
public:
    static QByteArray write(const Contact& contact, const QString& uid);
};
