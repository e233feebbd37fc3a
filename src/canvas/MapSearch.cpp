/*
 * Runs the business search shown on the map page and keeps MapResults and the view flags in step
 * with it. StartSearch reads the query and hides the bar; a timer then runs RunSearch, which reads
 * the total and first page. LayoutResults then gives one marker per record, and pinPage asks the
 * host to fit the view and fetch an image. Paging and taps on the panel, label and pins all change
 * the selection through selectResult, which resets the thumbnail state. prepareThumbnail and
 * OnThumbnailReady then load or download the selected picture.
 */
#include "canvas/MapSearch.h"

#include "canvas/CanvasLayout.h"
#include "canvas/CanvasView.h"
#include "canvas/FormatDistanceText.h"
#include "canvas/MapResults.h"
#include "canvas/MapSearchHost.h"
#include "map/Geodesy.h"
#include "map/ImageDecoding.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimers.h"
#include "search/SearchQuery.h"

#include <QFile>

namespace {
// Message texts and captions are kept as UTF-8 bytes and converted in showMessage.
const char* const NoQueryText = "검색어가 없습니다.";
const char* const NoQueryCaption = "검색";
const char* const ConnectionFailedText = "인터넷 연결을 확인하세요.";
const char* const ConnectionFailedCaption = "연결 실패";
const char* const NoResultsText = "검색결과가 없습니다.";
const char* const NoResultsCaption = "검색결과";

constexpr int PageSize = BusinessSearch::PageSize;
// LastIndex is the last slot of a page; any total above it fills a whole page.
constexpr int LastIndex = PageSize - 1;

QRect edges(int left, int top, int right, int bottom) {
    return CanvasLayout::edges(left, top, right, bottom);
}

// A result file on disk is what counts as results being on the map; paging checks it first.
bool resultsOnMap() {
    return QFile::exists(BusinessSearch::resultFilePath());
}
} // namespace

MapSearch::MapSearch(CanvasView& view, MapResults& results, const CanvasLayout& layout,
                     WindowTimers& timers, MapSearchHost& host, QWidget* messageBoxParent)
    : view(view), results(results), layout(layout), timers(timers), host(host),
      messageBoxParent(messageBoxParent) {}

void MapSearch::showMessage(const char* text, const char* caption) {
    MessageBox::show(messageBoxParent, QString::fromUtf8(text), QString::fromUtf8(caption));
}

void MapSearch::ShowSearchBar(int on) {
    // Any nonzero value shows the bar.
    view.searchBarShown = on != 0;
    host.showSearchControls(on != 0);
    host.repaintMap();
}

void MapSearch::StartSearch() {
    results.searchText = host.searchBoxText();
    // An empty query shows a message and leaves the results and the view untouched.
    if (results.searchText.isEmpty()) {
        showMessage(NoQueryText, NoQueryCaption);
        return;
    }
    QFile::remove(ThumbnailDownloads::filePath(ThumbnailDownloads::CardIndex));
    view.drawMarkers = false;
    selectResult(0);
    results.pageStart = 1;
    view.resultPanelShown = false;
    results.labelRect = QRect();
    // Clearing these keeps a refresh from fetching an image for the old results before the search
    // runs.
    view.needImage = false;
    view.fitResultsPending = false;
    ShowSearchBar(0);
    // The search runs once the bar has gone from the screen.
    timers.start(RunSearchTimerId, RunSearchDelayMs);
}

void MapSearch::CancelSearch() {
    view.needImage = false;
    view.fitResultsPending = false;
    ShowSearchBar(0);
}

void MapSearch::RunSearch() {
    // The timer is stopped first so it fires only once for this search.
    timers.stop(RunSearchTimerId);
    host.setWaitCursor(true);
    // The query is remembered as typed, before its spaces are removed.
    host.rememberSearch(results.searchText);
    results.searchText = removeQuerySpaces(results.searchText);
    // A failed search leaves the previous page and pins as they were.
    if (!search.search(results.searchText)) {
        host.setWaitCursor(false);
        showMessage(ConnectionFailedText, ConnectionFailedCaption);
        return;
    }
    results.resultPage.fill(PoiRecord());
    results.resultTotal = search.readTotal();
    // With a page size of 10, a total of 25 reads 10 records and a total of 7 reads 7.
    results.resultPageCount = results.resultTotal > LastIndex ? PageSize : results.resultTotal;
    if (results.resultTotal == 0) {
        view.resultPanelShown = false;
        view.morePages = false;
        host.setWaitCursor(false);
        showMessage(NoResultsText, NoResultsCaption);
        return;
    }
    search.readPage(results.resultPage.data(), results.resultPageCount);
    // Pins are laid out against the image now on screen; imageArrived lays them out again once the
    // fitted image comes.
    LayoutResults();
    view.resultPanelShown = false;
    // More pages exist only when the total is larger than one page.
    view.morePages = results.resultTotal > PageSize;
    pinPage();
}

// The view is fitted to the page and its image asked for at once: waiting for the page timer
// would leave the map unchanged for up to three seconds, or for good once that timer stopped
// after a failed download.
void MapSearch::pinPage() {
    view.fitResultsPending = true;
    view.needImage = true;
    view.drawingEnabled = true;
    host.refreshMap();
}

void MapSearch::ResetSearch() {
    // Removing the result file makes resultsOnMap false, so the paging buttons do nothing until
    // the next search.
    results.markerList.clear();
    view.fitResultsPending = false;
    view.drawMarkers = false;
    view.resultPanelShown = false;
    results.labelRect = QRect();
    view.needImage = false;
    ShowSearchBar(0);
    QFile::remove(BusinessSearch::resultFilePath());
    host.clearSearchBox();
    host.repaintMap();
}

void MapSearch::OnTimer(int timerId) {
    // Other timer ids are ignored.
    if (timerId == RunSearchTimerId)
        RunSearch();
    else if (timerId == CentreOnSelectionTimerId)
        CentreOnSelection();
}

void MapSearch::LayoutResults() {
    results.markerList.clear();
    const MapViewState& state = view.mapView;
    // f is half the marker square: with markerHeight 12, a record at image (300, 200) gets the
    // square 288..312 by 188..212.
    const int f = int(state.markerHeight);
    for (int i = 0; i < results.resultPageCount; ++i) {
        PoiRecord& record = results.resultPage[size_t(i)];
        // Positions use the current level, so pins only match the image they were laid out for.
        const QPoint onImage = view.geoToImage(record.longitude, record.latitude);
        const int x = onImage.x();
        const int y = onImage.y();
        double metres = 0;
        // With GPS the distance is measured from the view centre, otherwise from the hand-set
        // position. With neither it stays 0, which FormatDistanceText turns into an empty label.
        if (view.gpsInUse)
            metres = GreatCircleDistance(state.centreLatitude, record.latitude,
                                         state.centreLongitude, record.longitude);
        else if (view.manualPositionSet)
            metres = GreatCircleDistance(view.manualLatitude, record.latitude, view.manualLongitude,
                                         record.longitude);
        record.distanceLabel = FormatDistanceText(metres);
        // Markers are appended in page order, so marker i belongs to record i; CentreOnSelection
        // relies on this.
        MapMarker& marker = results.markerList.emplace_back();
        marker.left = x - f;
        marker.top = y - f;
        marker.right = x + f;
        marker.bottom = y + f;
        marker.name = QStringList{record.name};
        // tapMarkers reads this number back and treats it minus 1 as the slot.
        marker.number = QStringList{QString::number(record.index)};
        marker.zeroNumber = QStringList{QStringLiteral("0")};
        marker.distanceText = marker.distanceTextAgain = record.distanceLabel;
        marker.telephone = record.telephone;
        marker.address = record.address;
        marker.thumbnailUrl = record.thumbnailUrl;
        marker.homepage = record.homepage;
        marker.comment = record.comment;
        marker.category = record.category;
        marker.rating = record.rating;
    }
}

void MapSearch::imageArrived() {
    QFile answer(BusinessSearch::resultFilePath());
    // Without an openable result file or any results, the pins keep their old layout and the panel
    // stays as it is.
    if (!answer.open(QIODevice::ReadOnly) || results.resultTotal == 0)
        return;
    // Pins are laid out again against the image that just arrived, and the panel is shown.
    LayoutResults();
    view.resultPanelShown = true;
}

void MapSearch::CentreOnSelection() {
    timers.stop(CentreOnSelectionTimerId);
    view.centreOnSelectionPending = false;
    const int index = results.selectedIndex;
    const PoiRecord* record = results.selectedRecord();
    // A selection with no matching marker leaves the view where it is and only repaints.
    if (record != nullptr && index < int(results.markerList.size())) {
        const MapMarker& marker = results.markerList[size_t(index)];
        const int w = view.client.width();
        const int h = view.client.height();
        const QPoint onClient = view.imageToClient(marker.centre());
        const int x = onClient.x();
        const int y = onClient.y();
        // Edges count as on screen. A pin at x = −5, or beyond the client width, recentres the
        // view on the record and asks for a new image.
        if (x < 0 || x > w || y < 0 || y > h) {
            view.mapView.centreLatitude = record->latitude;
            view.mapView.centreLongitude = record->longitude;
            view.needImage = true;
            host.refreshMap();
        }
    }
    host.repaintMap();
}

void MapSearch::ShowPreviousResults() {
    // BusinessSearch decides whether a neighbouring page exists; both directions also need the
    // result file.
    if (resultsOnMap() && BusinessSearch::hasPreviousPage(results.pageStart))
        previousPage();
}

void MapSearch::ShowNextResults() {
    if (resultsOnMap() && BusinessSearch::hasNextPage(results.resultTotal, results.pageStart))
        nextPage();
}

void MapSearch::previousPage() {
    // The previous page is always full; the selection goes to its last slot so stepping back
    // carries on from the end.
    changePage(results.pageStart - PageSize, PageSize, LastIndex);
}

void MapSearch::nextPage() {
    const int start = results.pageStart + PageSize;
    // The next page's record count comes from the total, and the selection goes to its first slot.
    changePage(start, BusinessSearch::pageRecordCount(results.resultTotal, start), 0);
}

// A page that cannot be fetched leaves the page on show as it was, with its start and
// selection, and says so: reading the old answer again under the new start would number and
// page it wrongly, and a short old answer would leave empty records pinned at 0, 0.
void MapSearch::changePage(int start, int count, int selectIndex) {
    host.setWaitCursor(true);
    if (!search.fetchPage(results.searchText, start)) {
        host.setWaitCursor(false);
        showMessage(ConnectionFailedText, ConnectionFailedCaption);
        return;
    }
    view.fitResultsPending = false;
    view.drawMarkers = false;
    view.resultPanelShown = false;
    results.labelRect = QRect();
    // Slots beyond count are set to blank records, so a short page leaves no stale entries.
    results.resultPage.fill(PoiRecord());
    results.resultPageCount = count;
    results.pageStart = start;
    selectResult(selectIndex);
    search.readPage(results.resultPage.data(), count);
    LayoutResults();
    pinPage();
}

bool MapSearch::tapResultPanel(QPoint point) {
    const int w = layout.width;
    const int h = layout.height;
    // The panel is the bottom fifth of the layout, divided into fiftieths of its width.
    const int top = 4 * h / 5;
    const QRect leftEnd = edges(0, top, 6 * w / 50, h);
    const int index = results.selectedIndex;
    // The order settles overlaps. At the first slot the left end pages back, and at the last slot
    // the right end pages forward. Otherwise the right part from 44/50 steps forward and the left
    // end steps back. A tap between 4/50 and 44/50 opens the card: a tap at 45/50 steps forward,
    // not into the card.
    if (index == 0 && leftEnd.contains(point) && BusinessSearch::hasPreviousPage(results.pageStart))
        previousPage();
    else if (index == LastIndex && edges(46 * w / 50, top, w, h).contains(point) &&
             BusinessSearch::hasNextPage(results.resultTotal, results.pageStart))
        nextPage();
    else if (edges(44 * w / 50, top, w, h).contains(point))
        stepResult(+1);
    else if (leftEnd.contains(point))
        stepResult(-1);
    else if (edges(4 * w / 50, top, 46 * w / 50, h).contains(point))
        openBusinessCard(QString::number(index));
    else
        return false;
    return true;
}

void MapSearch::stepResult(int step) {
    // The pending flag is set before the range check, so it stays set even when the step is
    // ignored.
    view.centreOnSelectionPending = true;
    const int index = results.selectedIndex + step;
    // Steps past either end of the page do nothing; the end is resultPageCount, which can be below
    // PageSize on the last page.
    if (index < 0 || index >= results.resultPageCount)
        return;
    selectResult(index);
    // Centring waits for the timer, while the repaint shows the new selection at once.
    timers.start(CentreOnSelectionTimerId, CentreOnSelectionDelayMs);
    host.repaintMap();
}

// The number text and thumbnail URL follow every change of the selection, so the label opens
// the card of the result it names. The new index's file may hold another result's picture.
void MapSearch::selectResult(int index) {
    results.selectedIndex = index;
    const PoiRecord* record = results.selectedRecord();
    results.selectedNumberText = record != nullptr ? QString::number(record->index) : QString();
    results.selectedImageUrl = record != nullptr ? record->thumbnailUrl : QString();
    // Removing the new slot's file makes prepareThumbnail download the picture instead of decoding
    // a stale one.
    QFile::remove(ThumbnailDownloads::filePath(index));
    forgetThumbnail();
}

void MapSearch::forgetThumbnail() {
    results.selectedThumbnail = QImage();
    // Clearing the flag lets prepareThumbnail run once more for the new selection.
    thumbnailHandled = false;
}

void MapSearch::tapLabel(QPoint point) {
    // The label answers only once it has been placed, that is once its rectangle is non-empty.
    if (!results.labelRect.isEmpty() && results.labelRect.contains(point))
        openBusinessCard(results.selectedNumberText);
}

void MapSearch::openBusinessCard(const QString& tag) {
    const PoiRecord* record = results.selectedRecord();
    if (record == nullptr)
        return;
    // The card picture uses the CardIndex slot, apart from the panel's per-slot files. Records
    // without a picture still open the card.
    if (!record->thumbnailUrl.isEmpty()) {
        results.selectedNumberText = tag;
        host.startThumbnail(ThumbnailDownloads::CardIndex, record->thumbnailUrl, tag);
    }
    detail = PoiDetail::fromRecord(*record);
    host.showBusinessCard(detail);
}

QPoint MapSearch::toImagePixels(QPoint client) const {
    // Maps a client tap into image pixels, the reverse of imageToClient: on a 480-wide client
    // showing a 960-wide image with no pan, x 240 becomes 480.
    return {client.x() + view.panOffsetX + view.imageInfo.imageWidth / 2 - view.client.width() / 2,
            client.y() + view.panOffsetY + view.imageInfo.imageHeight / 2 -
                view.client.height() / 2};
}

// Only pins on screen answer: after a zoom they are hidden and lie where the old image had them.
bool MapSearch::tapMarkers(QPoint point) {
    if (!view.drawMarkers)
        return false;
    const QPoint at = toImagePixels(point);
    // The hit box is pin-shaped: markerWidth wide and markerHeight tall, standing above the marker
    // centre rather than on the laid-out square.
    const int halfWidth = int(view.mapView.markerWidth / 2);
    const int height = int(view.mapView.markerHeight);
    for (const MapMarker& marker : results.markerList) {
        const QPoint centre = marker.centre();
        if (!edges(centre.x() - halfWidth, centre.y() - height, centre.x() + halfWidth, centre.y())
                 .contains(at))
            continue;
        // An empty or non-numeric number list gives −1.
        const int index = marker.number.value(0).toInt() - 1;
        // Tapping the already selected pin keeps its thumbnail.
        if (index != results.selectedIndex)
            selectResult(index);
        host.repaintMap();
        // The first hit in list order wins.
        return true;
    }
    return false;
}

void MapSearch::prepareThumbnail() {
    // Runs once per selection while the panel is shown; selectResult and forgetThumbnail allow it
    // to run again.
    if (!view.resultPanelShown || thumbnailHandled)
        return;
    thumbnailHandled = true;
    const PoiRecord* record = results.selectedRecord();
    if (record == nullptr)
        return;
    // A record without a picture deletes every slot's file.
    if (record->thumbnailUrl.isEmpty()) {
        for (int i = 0; i < PageSize; ++i)
            QFile::remove(ThumbnailDownloads::filePath(i));
        return;
    }
    const QString file = ThumbnailDownloads::filePath(results.selectedIndex);
    // A file already on disk is decoded at once; otherwise a download starts and OnThumbnailReady
    // fills in the picture.
    if (QFile::exists(file))
        results.selectedThumbnail = LoadImageFileBitmap(file);
    else
        host.startThumbnail(results.selectedIndex, record->thumbnailUrl,
                            results.selectedNumberText);
}

// A report for another selection, or for a picture the selection no longer shows, is late.
void MapSearch::OnThumbnailReady(const ThumbnailDownloads::Report& report) {
    const PoiRecord* record = results.selectedRecord();
    if (record == nullptr || report.index != results.selectedIndex ||
        report.url != record->thumbnailUrl)
        return;
    // The decoded picture comes from the report, and the repaint shows it.
    results.selectedThumbnail = report.bitmap;
    host.repaintMap();
}
