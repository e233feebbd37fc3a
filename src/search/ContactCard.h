#pragma once

#include <QImage>
#include <QString>

// What the acquaintance card is given with 0x531, valid only while the message is handled.
struct ContactCard {
    QString name;
    QString company;
    QString address;
    QString email;
    QString mobile;
    QString office;
    QString home;
    // The sender's photo, null or a null image when there is none; the card keeps a copy.
    const QImage* photo = nullptr;
};
