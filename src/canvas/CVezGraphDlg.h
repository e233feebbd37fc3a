#pragma once

#include "app/CVezDialog.h"
#include "canvas/AcquaintanceLayer.h"
#include "canvas/CanvasArtwork.h"
#include "canvas/CanvasInput.h"
#include "canvas/CanvasInputHost.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasPainter.h"
#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "canvas/MapSearch.h"
#include "canvas/MapSearchHost.h"
#include "canvas/RefreshHost.h"
#include "canvas/ThumbnailDownloads.h"
#include "map/MapFetchRequest.h"
#include "search/ReferencePoint.h"

#include <QImage>
#include <QPixmap>
#include <memory>

class CPopListDlg;
class MapCentreTracker;
class QSlider;
struct MapImageResult;

// The map page (page 0): wires the view model, the refresh rules and the painter to the window,
// its timers, the map download's messages and the main dialog's commands. Input and the search
// on the map work on the same model through the public operations below.
class CVezGraphDlg : public CVezDialog,
                     private RefreshHost,
                     private CanvasInputHost,
                     private MapSearchHost {
public:
    static constexpr int TemplateId = 135;
    static constexpr int ZoomTimerId = 2000;
    static constexpr int ZoomDelayMs = 350;
    static constexpr int GpsRepaintTimerId = 2001;
    static constexpr int GpsRepaintMs = 1000;
    static constexpr int RefreshSeconds = 3;
    // A narrow client asks for images this many times its size, to pan over the spare margin;
    // a wide one for images of its own size.
    static constexpr int NarrowImageFactor = 3;
    // Result pins on a dense screen; elsewhere a ninth of the client height.
    static constexpr int DenseMarkerSize = 64;

    CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);
    ~CVezGraphDlg() override;

    void Refresh(int timerId) override;
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The main dialog's commands.
    void ProviderChanged();
    void SetDrawingEnabled(int on);
    void MoveToCurrentPosition() override;
    // Centres the map on a place picked elsewhere (an acquaintance found by the search).
    void ShowPlace(double latitude, double longitude);
    void StartGpsTracking();
    void StopGpsTracking();
    void SetGuideLines(int on);
    void ShowZoomBar(int show);
    void ShowSearchBar(int show);
    void ResetSearch();
    void ShowPreviousResults();
    void ShowNextResults();

    // Zoom: the trackbar's level becomes the view's; "+" and "-" step it with a preview.
    void ApplyZoomLevel() override;
    void ZoomIn() override;
    void ZoomOut() override;

    CanvasView& view() { return canvasView; }
    const CanvasView& view() const { return canvasView; }
    // The position the user set by tapping and holding; invalid when none was set.
    ReferencePoint handSetPosition() const;
    MapResults& results() { return mapResults; }
    CanvasInput& input() { return canvasInput; }
    MapSearch& search() { return mapSearch; }
    ThumbnailDownloads& thumbnailDownloads() { return thumbnails; }
    const AcquaintanceLayer& acquaintances() const { return acquaintanceLayer; }
    CPopListDlg* popList() const { return popListDlg.get(); }
    // A tap that hit no business pin: the acquaintances under the point, in the pop-up list,
    // shown when there is at least one.
    void showAcquaintancesNear(QPoint point);
    const CanvasLayout& layout() const { return canvasLayout; }
    QSlider* trackbar() const;
    // Paints the page as it would show now into an image of the client size.
    QImage paintedImage();

    bool hasMapImage() const { return !backBuffer.isNull(); }
    // The message of the last failed map request (0x4C9 to 0x4CD), or 0.
    uint32_t lastMapFailure() const { return mapFailure; }

protected:
    void OnInitDialog() override;
    // The fetch in flight reports first: the settings and the centre are stored right after.
    void OnDestroy() override;
    void OnTimer(int timerId) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool confirmMoveToFirstFix() override;
    bool HasMoved() override;
    void fitResultsToView() override;
    bool startMapRequest() override;
    void showWaitCursor() override;

    // Both the input and the search on the map refresh and repaint through these.
    void refreshMap() override;
    void repaintMap() override;
    int trackbarPosition() const override;
    void setTrackbarPosition(int position) override;
    bool isSearchBoxShown() const override;
    bool tapResultPanel(int x, int y) override;
    void tapLabelAndMarkers(int x, int y) override;
    void hideNearList() override;

    QString searchBoxText() const override;
    void rememberSearch(const QString& text) override;
    void showSearchControls(bool shown) override;
    void clearSearchBox() override;
    void setWaitCursor(bool waiting) override;
    void showBusinessCard(const PoiDetail& detail) override;
    void startThumbnail(int index, const QString& url, const QString& tag) override;

    void createControls();
    void createSearchControls();
    void layOut();
    void placeControls();
    void setZoomLevel(int level);
    void step(int levels, float previewFactor);
    void OnTapAndHold(const QPoint& point);
    void takeImage(const MapImageResult& result);
    void buildBackBuffer(const QImage& mapBitmap);
    void mapFailed(uint32_t message, uintptr_t wParam);
    void relayContactCard(uintptr_t wParam);
    void waitForFetch();
    void paintCanvas(QPainter& painter);

    CanvasView canvasView;
    MapResults mapResults;
    CanvasLayout canvasLayout;
    CanvasInput canvasInput;
    CanvasArtwork artwork;
    QImage backBuffer;
    QPixmap scaleBarBitmap;
    CanvasPainter painter;
    AcquaintanceLayer acquaintanceLayer;
    std::unique_ptr<MapCentreTracker> centreTracker;
    std::unique_ptr<CPopListDlg> popListDlg;
    MapFetchRequest mapRequest;
    ThumbnailDownloads thumbnails;
    MapSearch mapSearch;
    uint32_t mapFailure = 0;
    bool shownOnce = false;
    bool closing = false;
};
