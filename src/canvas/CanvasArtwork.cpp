/*
 * Scales the map page's pictures from PictureCache to the sizes the layout gives, keeps them by
 * picture id, and keeps one scale bar for each zoom level. prepare must run before picture or
 * scaleBar return anything but the empty pixmap, and it rebuilds only when the client, pin or sign
 * size or the density has changed. Plain pictures come from PNGs; the stars, the sign and the
 * scale bars come from keyed pictures, with black or magenta as the key.
 */
#include "canvas/CanvasArtwork.h"

#include "canvas/AcquaintanceLayer.h"
#include "canvas/CanvasLayout.h"
#include "map/PictureCache.h"
#include "map/PictureIds.h"

#include <QImage>

namespace {
// A missing source or an empty size gives a null pixmap, and an exact size is used without
// resampling. Any other size is stretched without keeping the aspect ratio, so 100x50 becomes
// 64x64.
QPixmap scaledTo(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty())
        return {};
    if (image.size() == size)
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
} // namespace

void CanvasArtwork::prepare(const CanvasLayout& layout, QSize markerSize, QSize signSize,
                            bool highDensity) {
    const QSize client(layout.width, layout.height);
    // pictures.isEmpty() covers the first call, when the stored sizes are still the defaults and
    // could match.
    if (client == preparedFor && markerSize == preparedMarker && signSize == preparedSign &&
        highDensity == dense && !pictures.isEmpty())
        return;
    preparedFor = client;
    preparedMarker = markerSize;
    preparedSign = signSize;
    dense = highDensity;
    prepareOne(PictureId::ZoomIn, layout.zoomInRect.size());
    prepareOne(PictureId::ZoomOut, layout.zoomOutRect.size());
    prepareOne(PictureId::PreviousResult, layout.previousResultRect.size());
    prepareOne(PictureId::PreviousPage, layout.previousPageRect.size());
    prepareOne(PictureId::NextResult, layout.nextResultRect.size());
    prepareOne(PictureId::NextPage, layout.nextPageRect.size());
    prepareOne(PictureId::ResultMarker, markerSize);
    prepareOne(PictureId::SelectedMarker, markerSize);
    prepareOne(PictureId::AcquaintanceMarker, AcquaintanceLayer::badgeSize(markerSize));
    prepareKeyed(PictureId::EmptyStar, StarSize, PictureKey::Black);
    prepareKeyed(PictureId::FullStar, StarSize, PictureKey::Black);
    prepareKeyed(PictureId::ThereSign, signSize, PictureKey::Black);
    for (int level = 0; level < MapViewState::LevelCount; ++level) {
        const int id = ScaleBarPictureIds[size_t(level)];
        scaleBars[size_t(level)] =
            scaledTo(PictureCache::keyed(id, PictureKey::Magenta, PictureCache::Density(dense)),
                     ScaleBarSize);
    }
}

void CanvasArtwork::prepareOne(int id, QSize size) {
    // insert replaces the pixmap prepared for the previous size.
    pictures.insert(id, scaledTo(PictureCache::png(id, PictureCache::Density(dense)), size));
}

void CanvasArtwork::prepareKeyed(int id, QSize size, QRgb key) {
    pictures.insert(id, scaledTo(PictureCache::keyed(id, key, PictureCache::Density(dense)), size));
}

const QPixmap& CanvasArtwork::picture(int id) const {
    const auto found = pictures.constFind(id);
    // Unknown ids get the member none, a null pixmap owned by this object, so the returned
    // reference stays valid.
    return found != pictures.constEnd() ? *found : none;
}

const QPixmap& CanvasArtwork::scaleBar(int level) const {
    // A level outside 0 to LevelCount-1 also gets the null pixmap.
    return level >= 0 && level < MapViewState::LevelCount ? scaleBars[size_t(level)] : none;
}
