#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

// One acquaintance as the lookup delivers it. picture is null when there is none; otherwise a
// thumbnail of at most 50 x 50 pixels that the receiver keeps.
struct Acquaintance {
    int32_t id = 0;
    QString name;
    QString company;
    QString address;
    QString email;
    QString mobilePhone;
    QString businessPhone;
    QString homePhone;
    QImage picture;
    int flag = 0;
};

// Receives a looked-up acquaintance field by field, then the caller's context. The texts are
// valid only during the call.
using AcquaintanceCallback = void (*)(int32_t id, const QString& name, const QString& company,
                                      const QString& address, const QString& email,
                                      const QString& mobilePhone, const QString& businessPhone,
                                      const QString& homePhone, const QImage& picture, int flag,
                                      void* context);
