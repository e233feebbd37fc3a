#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// One contact of the contact store, with the properties the program reads and writes.
struct Contact {
    struct PostalAddress {
        QString city;
        QString state;
        QString street;
        bool isEmpty() const { return city.isEmpty() && state.isEmpty() && street.isEmpty(); }
    };

    uint32_t oid = 0; // stable object identifier, given by the store
    QString firstName;
    QString lastName;
    QString formattedName;
    QString company;
    QString email; // the first e-mail address
    QString mobilePhone;
    QString businessPhone;
    QString homePhone;
    PostalAddress business;
    PostalAddress home;
    QByteArray photo; // encoded image bytes (JPEG, PNG, GIF), empty when none
};
