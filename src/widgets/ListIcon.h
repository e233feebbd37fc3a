#pragma once

#include <QPixmap>
#include <QString>

// A named picture that the ICON tag of a row's markup draws.
struct ListIcon {
    QString name;
    QPixmap bitmap;
    int width = 0;
    int height = 0;
};
