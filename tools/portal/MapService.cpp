/*
 * Serves the providers' map images. answer reads the frame from the query, replies 400 when the
 * frame is invalid, and otherwise hands recent.get a callback that renders the frame.
 */
#include "MapService.h"

#include "MapPainter.h"

#include <QBuffer>
#include <cstring>

namespace {
// Fast PNG compression and a JPEG that keeps small marks and text sharp.
constexpr int PngQuality = 80;
constexpr int JpegQuality = 88;
} // namespace

std::string MapService::render(const MapFrame& frame) const {
    const QImage image = MapPainter(data, frame).draw();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format string selects the quality constant passed to the encoder.
    const bool jpeg = std::strcmp(frame.format, "JPEG") == 0;
    image.save(&buffer, frame.format, jpeg ? JpegQuality : PngQuality);
    return bytes.toStdString();
}

PortalReply MapService::answer(MapStyle style, const PortalQuery& query) const {
    const std::optional<MapFrame> frame = MapFrame::read(style, query, projection);
    if (!frame)
        return PortalReply::error(400, "bad map request: position, zoom or size missing or out "
                                       "of range");
    const bool jpeg = std::strcmp(frame->format, "JPEG") == 0;
    // The content type follows the frame's format; render runs only if recent.get calls the
    // callback.
    return {200, jpeg ? "image/jpeg" : "image/png",
            recent.get(*frame, [this, &frame] { return render(*frame); })};
}
