#pragma once

// What the map refresh asks of the map page: the questions, the GPS movement test and the
// requests that need a window or the network.
class RefreshHost {
public:
    virtual ~RefreshHost() = default;

    // Asks whether to move to the first GPS fix; true for OK.
    virtual bool confirmMoveToFirstFix() = 0;
    virtual void MoveToCurrentPosition() = 0;
    // True when the GPS position has moved far enough from the last one to need a new map.
    virtual bool HasMoved() = 0;
    // Fits the view around the current page of results and takes their zoom level.
    virtual void fitResultsToView() = 0;
    // Starts the map request for the view; false when it could not be started.
    virtual bool startMapRequest() = 0;
    virtual void showWaitCursor() = 0;
};
