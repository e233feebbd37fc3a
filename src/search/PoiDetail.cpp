/*
 * Copies a search record's fields into the detail the business card receives.
 */
#include "search/PoiDetail.h"

PoiDetail PoiDetail::fromRecord(const PoiRecord& record) {
    PoiDetail detail;
    detail.name = record.name;
    detail.locationQuery = record.locationQuery;
    detail.address = record.address;
    detail.homepage = record.homepage;
    detail.comment = record.comment;
    detail.telephone = record.telephone;
    detail.distance = record.distance;
    detail.distanceLabel = record.distanceLabel;
    detail.category = record.category;
    // The card only learns whether a thumbnail exists, as 1 when the record has a thumbnail
    // address and 0 otherwise.
    detail.hasThumbnail = record.thumbnailUrl.isEmpty() ? 0 : 1;
    detail.rating = record.rating;
    return detail;
}
