#pragma once

#include "canvas/CanvasLayout.h"
#include "canvas/MapImageInfo.h"
#include "canvas/MapViewState.h"

#include <QPoint>
#include <QRect>

// The map page's view model: where the view lies over the current map image, the page's flags,
// and the arithmetic between geographic positions and client pixels. Plain data and arithmetic,
// usable without a window; the page, the refresh rules, the painter and the input read it.
class CanvasView {
public:
    explicit CanvasView(MapViewState& mapView = MapViewState::Instance());

    // Client-pixel position of a geographic position at scale s, ignoring the pan offset.
    QPoint GeoToClient(float s, double longitude, double latitude) const;
    // Geographic position under a client point; v is 16 - zoomLevel.
    void ClientToGeo(float v, int x, int y, double* longitude, double* latitude) const;
    // Moves the view centre by a pan offset of (ox, oy) pixels at scale s.
    void CommitPanOffset(float s, int ox, int oy);
    // Moves the centre by the part of the pan offset not yet moved into it, at the scale of the
    // image the offset is measured on, so that a second commit before the next image arrives
    // does not move the centre twice.
    void commitOutstandingPanOffset();
    // The image has arrived (or the view went back to it): the offset starts from nothing.
    void resetPanOffset();
    // Records the new image: its scale and the centre it was fetched around.
    void takeImage(const MapImageInfo& info, float scale, double latitude, double longitude);
    // Puts the centre back on the image on screen, after a request for another one failed.
    void returnToImageCentre();

    float currentScale() const { return mapView.levelScale[mapView.zoomLevel]; }
    int zoomValue() const { return 16 - mapView.zoomLevel; }
    // ((left + right) / 2, (top + bottom) / 2) with the right and bottom edges outside.
    QPoint clientCentre() const;
    // Where a geographic position lies on the map image at the current level.
    QPoint geoToImage(double longitude, double latitude) const;
    // Where a pixel of the map image is drawn: the image centred on the client, then panned.
    QPoint imageToClient(QPoint image) const;
    // Sets the client size and the control scale that follows from its width.
    void setClientSize(int w, int h);
    bool isWideClient() const { return client.width() > CanvasLayout::NarrowClientWidth; }

    MapViewState& mapView;
    QRect client;
    MapImageInfo imageInfo;
    int panOffsetX = 0;
    int panOffsetY = 0;
    int lastPointX = 0;
    int lastPointY = 0;
    int downPointX = 0;
    int downPointY = 0;
    int dragDeltaX = 0;
    int dragDeltaY = 0;
    int dragTotalX = 0;
    int dragTotalY = 0;
    int uiScale = 2;
    float previewZoom = 1.0f;
    double manualLongitude = 0;
    double manualLatitude = 0;

    bool buttonDown = false;
    bool gpsInUse = false;
    bool drawGpsPosition = false;
    bool gpsFixValid = false;
    bool firstFixNoticed = false;
    bool downloadBusy = false;
    bool fitResultsPending = false;
    bool manualPositionSet = false;
    bool searchBarShown = false;
    bool dragging = false;
    bool zoomTimerFired = false;
    bool pointerMoved = false;
    bool needImage = true;
    bool forceImage = true;
    bool userMovedView = true;
    bool drawingEnabled = true;
    bool guideLinesShown = false;
    bool drawMarkers = false;
    bool morePages = false;
    bool resultPanelShown = false;
    bool centreOnSelectionPending = false;

private:
    // The scale and centre of the image on screen; the pan offset is measured on it.
    float imageScale = 0;
    double imageCentreLatitude = 0;
    double imageCentreLongitude = 0;
    // The part of the pan offset already moved into the centre.
    int committedPanX = 0;
    int committedPanY = 0;
};
