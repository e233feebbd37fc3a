#pragma once

#include "canvas/MapMarker.h"
#include "search/BusinessSearch.h"
#include "search/PoiRecord.h"

#include <QImage>
#include <QRect>
#include <array>
#include <vector>

// The search results on the map as the painter shows them: the current page of records, the
// selection, the pins and the label. The search on the map fills it; the painter writes only
// the label and marker rectangles.
struct MapResults {
    std::array<PoiRecord, BusinessSearch::PageSize> resultPage;
    int resultPageCount = 0;
    int resultTotal = 0;
    int pageStart = 1;
    int selectedIndex = 0;
    std::vector<MapMarker> markerList;
    QString searchText;
    QRect labelRect;
    QString labelText;
    QRect markerRect;
    QString selectedImageUrl;
    QString selectedNumberText;
    // The selected result's thumbnail, decoded when its file arrived; null until then.
    QImage selectedThumbnail;

    const PoiRecord* selectedRecord() const {
        return selectedIndex >= 0 && selectedIndex < resultPageCount ? &resultPage[selectedIndex]
                                                                     : nullptr;
    }
};
