#pragma once

#include "search/PoiRecord.h"

#include <QImage>
#include <QString>

// What the business card is given with 0x532, filled by the map canvas from the tapped result.
struct PoiDetail {
    QString name;
    QString locationQuery;
    QString unused;
    const QImage* canvasThumbnail = nullptr; // the canvas's own; not used by the card
    QString address;
    QString homepage;
    QString comment;
    QString telephone;
    QString distance;
    QString distanceLabel; // the canvas's distance text; not shown by the card
    QString category;
    int hasThumbnail = 0;
    int rating = 0;

    static PoiDetail fromRecord(const PoiRecord& record);
};
