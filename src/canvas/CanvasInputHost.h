#pragma once

// What the stylus and key rules ask of the map page: its zoom and refresh operations, the zoom
// bar, the search box and the taps that belong to the search on the map.
class CanvasInputHost {
public:
    virtual ~CanvasInputHost() = default;

    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ApplyZoomLevel() = 0;
    virtual void MoveToCurrentPosition() = 0;
    virtual void refreshMap() = 0;
    virtual void repaintMap() = 0;

    virtual int trackbarPosition() const = 0;
    virtual void setTrackbarPosition(int position) = 0;
    virtual bool isSearchBoxShown() const = 0;

    // The result panel's arrows and middle area; false when the tap matched none of them.
    virtual bool tapResultPanel(int x, int y) = 0;
    // The marker label, the pop-up list and the markers.
    virtual void tapLabelAndMarkers(int x, int y) = 0;
    // The pop-up list of acquaintances goes when the stylus comes down on the map.
    virtual void hideNearList() {}
};
