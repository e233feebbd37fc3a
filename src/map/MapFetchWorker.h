#pragma once

#include <cstdint>

class QObject;
struct MapFetchRequest;

// Stores the values in the request, re-establishes the map centre through the request's tracker
// when recentre is 1, gives the request the view's centre and starts MapFetchWorker on a new
// thread. The canvas starts a fetch only after the previous one has reported. False when no
// thread could be created.
bool StartMapFetch(MapFetchRequest* request, QObject* canvas, uint32_t provider, uint32_t tag,
                   float scale, int32_t w, int32_t h, int32_t recentre);

// One fetch: converts the request's centre where the portal needs plane coordinates, checks the
// zoom range, downloads the image and sends exactly one message to the canvas with the blocking
// send: 0x4C8 with the program-wide MapImageResult when the image is ready, 0x4C9 / 0x4CA when the
// download failed, 0x4CB to 0x4CD (parameter 0) when the scale is outside the portal's range.
void MapFetchWorker(MapFetchRequest* request);
