#include "map/MapFetchWorker.h"

#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "canvas/MapViewState.h"
#include "geo/CoordinateConverter.h"
#include "map/MapCache.h"
#include "map/MapCentreTracker.h"
#include "map/MapFetchRequest.h"
#include "map/MapImageResult.h"
#include "map/MapProvider.h"
#include "map/MapRequests.h"
#include "net/HttpClient.h"
#include "platform/WindowMessage.h"

#include <QString>
#include <cmath>
#include <limits>
#include <mutex>
#include <system_error>

namespace {
// Either a range message that ends the fetch, or the result of the download.
struct FetchOutcome {
    uint32_t rangeMessage = 0;
    uint32_t result = HttpClient::DownloadFailure;
};

using PlaneRequest = uint32_t (*)(float, double, double, int32_t, int32_t, QString*);

// The map centre on the plane of the target system. False when the service gave no usable
// answer: an image of the plane's origin would show nothing of the user's surroundings.
bool convertCentre(const MapFetchRequest& request, int target, double* x, double* y) {
    *x = std::numeric_limits<double>::quiet_NaN();
    *y = std::numeric_limits<double>::quiet_NaN();
    CoordinateConverter(CoordinateConverter::WGS, target)
        .convert(request.centreLongitude, request.centreLatitude, x, y);
    return !std::isnan(*x) && !std::isnan(*y) && !(*x == 0 && *y == 0);
}

FetchOutcome fetchOnPlane(const MapFetchRequest& request, int target, PlaneRequest build,
                          QString* imagePath) {
    double x = 0;
    double y = 0;
    // The conversion comes first, so a scale outside the range still costs one conversion.
    const bool converted = convertCentre(request, target, &x, &y);
    FetchOutcome outcome;
    outcome.rangeMessage = ZoomRangeMessage(request.provider, request.scale);
    if (outcome.rangeMessage == 0 && converted)
        outcome.result = build(request.scale, x, y, request.width, request.height, imagePath);
    return outcome;
}

FetchOutcome fetchImage(const MapFetchRequest& request, QString* imagePath) {
    FetchOutcome outcome;
    switch (request.provider) {
    case Naver:
        return fetchOnPlane(request, CoordinateConverter::KTM, RequestNaverMap, imagePath);
    case Paran:
        return fetchOnPlane(request, CoordinateConverter::TM, RequestParanMap, imagePath);
    case Daum:
        return fetchOnPlane(request, CoordinateConverter::TM, RequestDaumMap, imagePath);
    case Yahoo:
        outcome.result =
            RequestYahooMap(request.scale, request.centreLatitude, request.centreLongitude,
                            request.width, request.height, imagePath);
        return outcome;
    case Google:
        outcome.result =
            RequestGoogleMap(request.scale, request.centreLatitude, request.centreLongitude,
                             request.width, request.height, imagePath);
        return outcome;
    default:
        return outcome;
    }
}

int32_t viewOffset(int32_t imageSize, int32_t viewSize) {
    return imageSize >= viewSize ? (imageSize - viewSize) / 2 : 0;
}

void reportImage(const MapFetchRequest& request, const QString& imagePath) {
    MapImageResult& result = MapImageResult::Instance();
    const int32_t factor = AppSettings::Instance().imageFactor;
    result.imagePath = imagePath;
    result.imageWidth = MapImageWidth(request.provider, request.width, factor);
    result.imageHeight = MapImageHeight(request.provider, request.height, factor);
    result.offsetX = viewOffset(result.imageWidth, request.width);
    result.offsetY = viewOffset(result.imageHeight, request.height);
    result.status = MapImageResult::ImageReady;
    result.firstImage = UseCachedMapImage.exchange(false) ? 1 : 0;
    sendMessage(request.canvas, MsgMapImageReady, reinterpret_cast<uintptr_t>(&result), 0);
}
} // namespace

bool StartMapFetch(MapFetchRequest* request, QObject* canvas, uint32_t provider, uint32_t tag,
                   float scale, int32_t w, int32_t h, int32_t recentre) {
    request->canvas = canvas;
    request->provider = provider;
    request->tag = tag;
    request->scale = scale;
    request->width = w;
    request->height = h;
    if (recentre == 1 && request->tracker != nullptr)
        request->tracker->recentre();
    const MapViewState& view = MapViewState::Instance();
    request->centreLatitude = view.centreLatitude;
    request->centreLongitude = view.centreLongitude;
    // The previous worker has reported and only returns; it may still be inside the blocking
    // send when the canvas starts the next fetch from its handler, so it is not waited for.
    if (request->worker.joinable())
        request->worker.detach();
    try {
        request->worker = std::thread(MapFetchWorker, request);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void MapFetchWorker(MapFetchRequest* request) {
    // The image record is one for the program: a worker started from the handler of the previous
    // worker's report waits until that report has been handled before it writes the record.
    static std::mutex recordInUse;
    const std::lock_guard<std::mutex> oneWorkerAtATime(recordInUse);
    const CancelToken::Scope cancelScope(request->cancel);
    MapImageResult& result = MapImageResult::Instance();
    result.offsetX = request->width;
    result.offsetY = request->height;
    result.tag = request->tag;
    QString imagePath;
    const FetchOutcome outcome = fetchImage(*request, &imagePath);
    if (outcome.rangeMessage != 0) {
        sendMessage(request->canvas, outcome.rangeMessage, 0, 0);
        return;
    }
    // The canvas puts its wait cursor back when it handles the message.
    if (outcome.result == HttpClient::OutOfMemory)
        sendMessage(request->canvas, MsgMapOutOfMemory, reinterpret_cast<uintptr_t>(&result), 0);
    else if (outcome.result != HttpClient::Ok)
        sendMessage(request->canvas, MsgMapFetchFailed, reinterpret_cast<uintptr_t>(&result), 0);
    else
        reportImage(*request, imagePath);
}
