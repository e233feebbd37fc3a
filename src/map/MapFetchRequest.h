#pragma once

#include "net/CancelToken.h"

#include <cstdint>
#include <thread>

class MapCentreTracker;
class QObject;

// One map request, owned by the canvas and reused for every fetch.
struct MapFetchRequest {
    // Receives the result message; a QObject that is also a MessageHandler.
    QObject* canvas = nullptr;
    uint32_t provider = 0;
    // Copied into the result.
    uint32_t tag = 0;
    // The canvas's scale, 2^(13 - level).
    float scale = 1.0f;
    int32_t width = 0;
    int32_t height = 0;
    // The centre the map is fetched for, taken from the view when the fetch starts: the worker
    // never touches the view, which the canvas goes on changing while the image downloads.
    double centreLatitude = 0;
    double centreLongitude = 0;
    std::thread worker;
    // Breaks off the worker's requests; the canvas cancels when it goes away, and the worker
    // then reports a failure at once.
    CancelToken cancel;
    // The canvas's tracker; needed only for a fetch that asks to recentre.
    MapCentreTracker* tracker = nullptr;

    MapFetchRequest() = default;
    MapFetchRequest(const MapFetchRequest&) = delete;
    MapFetchRequest& operator=(const MapFetchRequest&) = delete;
    // Waits for a running worker. Not to be destroyed from a handler of its own messages.
    ~MapFetchRequest();
};
