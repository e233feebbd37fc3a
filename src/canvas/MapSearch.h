#pragma once

#include "canvas/ThumbnailDownloads.h"
#include "search/BusinessSearch.h"
#include "search/PoiDetail.h"

#include <QPoint>
#include <QString>

class CanvasView;
class MapSearchHost;
class QWidget;
class WindowTimers;
struct CanvasLayout;
struct MapResults;

// The business search on the map: the search bar's commands, the query and its history, the
// pins laid out on the map image, the result panel's taps, paging, the label and pin taps that
// open the business card, and the thumbnails of the selected result. Works on the page's view
// model and results; the page supplies its controls and windows through MapSearchHost.
class MapSearch {
public:
    static constexpr int RunSearchTimerId = 2002;
    static constexpr int RunSearchDelayMs = 50;
    static constexpr int CentreOnSelectionTimerId = 2003;
    static constexpr int CentreOnSelectionDelayMs = 1000;

    MapSearch(CanvasView& view, MapResults& results, const CanvasLayout& layout,
              WindowTimers& timers, MapSearchHost& host, QWidget* messageBoxParent);

    void ShowSearchBar(int on);
    // The search button: the bar goes away and the search runs on timer 2002.
    void StartSearch();
    // The cancel button.
    void CancelSearch();
    void RunSearch();
    void ResetSearch();
    void CentreOnSelection();
    // The commands that step pages; nothing when there is no such page.
    void ShowPreviousResults();
    void ShowNextResults();
    // Timers 2002 and 2003; other timers are not the search's.
    void OnTimer(int timerId);

    // Pins for the current page at the current view; done again for every new image.
    void LayoutResults();
    // A new map image is on screen: the results' pins come back on it.
    void imageArrived();

    // The result panel's arrows and middle; false when the tap matched none of them.
    bool tapResultPanel(QPoint point);
    // The selected pin's label opens the business card.
    void tapLabel(QPoint point);
    // Selects the first pin whose upper half holds the point; false when none does.
    bool tapMarkers(QPoint point);

    // Before a paint: the selected result's thumbnail is taken from its file or downloaded.
    void prepareThumbnail();
    // 0x4D2 from a worker of index 0 to 9.
    void OnThumbnailReady(const ThumbnailDownloads::Report& report);

    BusinessSearch& businessSearch() { return search; }
    // The record last handed to the business card.
    const PoiDetail& detailRecord() const { return detail; }

private:
    // Moves the selection; the new index's thumbnail is fetched again.
    void selectResult(int index);
    void stepResult(int step);
    void previousPage();
    void nextPage();
    // Fetches the page from start with count records; a failed fetch changes nothing.
    void changePage(int start, int count, int selectIndex);
    void pinPage();
    // Tag: the text the card's thumbnail download carries.
    void openBusinessCard(const QString& tag);
    void showMessage(const char* text, const char* caption);
    void forgetThumbnail();
    QPoint toImagePixels(QPoint client) const;

    CanvasView& view;
    MapResults& results;
    const CanvasLayout& layout;
    WindowTimers& timers;
    MapSearchHost& host;
    QWidget* messageBoxParent;
    BusinessSearch search;
    PoiDetail detail;
    // The selected result's thumbnail has been taken from its file or asked for.
    bool thumbnailHandled = false;
};
