#pragma once

#include <QString>

// One business-search result as read from the answer file.
struct PoiRecord {
    int index = 0; // 1 to 10 within its page
    QString locationQuery;
    QString name;
    double longitude = 0.0;
    double latitude = 0.0;
    QString telephone;
    QString homepage;
    QString distanceLabel; // the map canvas's own distance text; never filled by the reader
    QString distance;      // the service's text, unconverted
    QString address;
    QString thumbnailUrl;
    QString comment;
    QString category;
    int rating = 0;
};
