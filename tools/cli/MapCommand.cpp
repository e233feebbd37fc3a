/*
 * Fetches one map image the way the program does. It parses the provider, centre, zoom level, size
 * and image factor, writes the factor and level into the shared settings and view state, and runs
 * MapFetchWorker with a MessagePrinter standing in as the canvas. The fetch reports back by
 * message: MessagePrinter prints each code it gets, plus the result details for the image-ready
 * message, and remembers the last code. That last code alone decides the exit status.
 */
#include "ServiceSetup.h"
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "canvas/MapViewState.h"
#include "map/MapCache.h"
#include "map/MapFetchRequest.h"
#include "map/MapFetchWorker.h"
#include "map/MapImageResult.h"
#include "platform/WindowMessage.h"

#include <QObject>
#include <QStringList>
#include <cstdio>

namespace {
// Stands where the canvas would: prints the one message the fetch sends.
class MessagePrinter : public QObject, public MessageHandler {
public:
    // For MsgMapImageReady, wParam carries a MapImageResult pointer. Any other message prints only
    // its code; lParam is never read.
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t /*lParam*/) override {
        // Overwritten on each message, so only the most recent one counts toward the exit code.
        received = message;
        std::printf("0x%X", message);
        if (message == MsgMapImageReady) {
            const auto* result = reinterpret_cast<const MapImageResult*>(wParam);
            std::printf(" path=%s offset=%d,%d size=%dx%d first=%d", qPrintable(result->imagePath),
                        result->offsetX, result->offsetY, result->imageWidth, result->imageHeight,
                        result->firstImage);
        }
        std::printf("\n");
        return 0;
    }
    uint32_t received = 0;
};

struct MapOptions {
    // Provider 0 and level -1 lie outside the accepted ranges, so leaving out --provider or
    // --level fails validation. Size 0 fails the same way, and factor alone has a usable default
    // of 3.
    uint32_t provider = 0;
    double latitude = 0;
    double longitude = 0;
    int32_t level = -1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t factor = 3;
};

// An unknown name leaves ok false. "640x480" gives width 640 and height 480. "640" fails because
// the missing second part does not parse, and "640x480x2" fails the three-part check.
bool readOption(MapOptions* options, const QString& name, const QString& value) {
    bool ok = false;
    if (name == QLatin1String("--provider"))
        options->provider = value.toUInt(&ok);
    else if (name == QLatin1String("--lat"))
        options->latitude = value.toDouble(&ok);
    else if (name == QLatin1String("--lon"))
        options->longitude = value.toDouble(&ok);
    else if (name == QLatin1String("--level"))
        options->level = value.toInt(&ok);
    else if (name == QLatin1String("--factor"))
        options->factor = value.toInt(&ok);
    else if (name == QLatin1String("--size")) {
        const QStringList parts = value.split(QLatin1Char('x'));
        bool heightOk = false;
        options->width = parts.value(0).toInt(&ok);
        options->height = parts.value(1).toInt(&heightOk);
        ok = ok && heightOk && parts.size() == 2;
    }
    return ok;
}

bool parse(const QStringList& arguments, MapOptions* options) {
    // Options come strictly as name and value pairs, so an odd count fails before anything is
    // read.
    if (arguments.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (!readOption(options, arguments[i], arguments[i + 1]))
            return false;
    }
    // Provider must be 1 to 5, level 0 to LevelCount-1, and size and factor positive; latitude and
    // longitude are not range-checked.
    return options->provider >= 1 && options->provider <= 5 && options->level >= 0 &&
           options->level < MapViewState::LevelCount && options->width > 0 && options->height > 0 &&
           options->factor > 0;
}
} // namespace

int runMap(const QStringList& arguments) {
    MapOptions options;
    if (!parse(arguments, &options)) {
        std::fprintf(stderr, "usage: orvina-cli map --provider 1-5 --lat LAT --lon LON "
                             "--level 0-15 --size WxH [--factor F]\n");
        return 2;
    }
    if (!setUpServiceHosts())
        return 1;
    // As at start-up: cached images go, except the satellite image the first fetch may reuse.
    DeleteCachedMaps();
    // Set on the shared app settings before the fetch starts.
    AppSettings::Instance().imageFactor = options.factor;
    MapViewState& view = MapViewState::Instance();
    view.setZoomLevel(options.level);

    MessagePrinter printer;
    MapFetchRequest request;
    request.canvas = &printer;
    request.provider = options.provider;
    // The scale is read back through the view's zoomLevel, so it follows whatever setZoomLevel
    // stored.
    request.scale = view.levelScale[view.zoomLevel];
    request.width = options.width;
    request.height = options.height;
    request.centreLatitude = options.latitude;
    request.centreLongitude = options.longitude;
    MapFetchWorker(&request);
    // Exit 0 only when the last message the printer got was image-ready.
    return printer.received == MsgMapImageReady ? 0 : 1;
}
