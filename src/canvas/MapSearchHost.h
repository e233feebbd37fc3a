#pragma once

#include <QString>

struct PoiDetail;

// What the search on the map asks of the map page: its search controls, the cursor, the map's
// refresh and repaint, the business card and the thumbnail workers.
class MapSearchHost {
public:
    virtual ~MapSearchHost() = default;

    virtual QString searchBoxText() const = 0;
    // Puts the text into the search box's history by the history rule.
    virtual void rememberSearch(const QString& text) = 0;
    // Shows or hides the search box with its two buttons; a shown box takes the focus.
    virtual void showSearchControls(bool shown) = 0;
    // Removes the text being edited in the search box.
    virtual void clearSearchBox() = 0;
    virtual void setWaitCursor(bool waiting) = 0;
    virtual void refreshMap() = 0;
    virtual void repaintMap() = 0;
    // Hands the detail to the main dialog with 0x532, which shows the business card.
    virtual void showBusinessCard(const PoiDetail& detail) = 0;
    // Starts one thumbnail worker: indexes 0 to 9 report to the map page, 10 to the main dialog.
    virtual void startThumbnail(int index, const QString& url, const QString& tag) = 0;
};
