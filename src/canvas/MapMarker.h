#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

// One search result pinned on the map. The search on the map lays it out once per image or
// page; the painter only reads it.
struct MapMarker {
    // The marker square in map-image pixels.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QStringList name;
    QStringList number;     // the result's number, "%d"
    QStringList zeroNumber; // "%ld" of 0
    QString distanceText;
    QString distanceTextAgain;
    QString telephone;
    QString address;
    QString thumbnailUrl;
    QString homepage;
    QString comment;
    QString category;
    int rating = 0;

    // The marker square's centre, in map-image pixels.
    QPoint centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};
