#include "canvas/CanvasArtwork.h"

#include "app/ProgramResources.h"
#include "canvas/CanvasLayout.h"

#include <QImage>

namespace {
constexpr int ScaleBarIds[MapViewState::LevelCount] = {197, 196, 195, 194, 193, 192, 191, 190,
                                                       188, 189, 183, 182, 187, 186, 185, 184};
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb Black = 0xFF000000;

QPixmap preparedPicture(int id, QSize size, QRgb keyColour) {
    return CanvasArtwork::keyedPicture(ProgramResources::picture(id).toImage(), size, keyColour);
}
} // namespace

QPixmap CanvasArtwork::keyedPicture(QImage image, QSize size, QRgb keyColour) {
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (keyColour != 0) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == keyColour)
                    line[x] = 0;
            }
        }
    }
    // Premultiplied before scaling, so the left-out pixels leave no dark seam.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

int CanvasArtwork::scaleBarId(int level) {
    return level >= 0 && level < MapViewState::LevelCount ? ScaleBarIds[level] : 0;
}

void CanvasArtwork::prepare(const CanvasLayout& layout, QSize markerSize, QSize signSize) {
    const QSize client(layout.width, layout.height);
    if (client == preparedFor && markerSize == preparedMarker && signSize == preparedSign)
        return;
    preparedFor = client;
    preparedMarker = markerSize;
    preparedSign = signSize;
    prepareOne(ZoomInSquare, layout.zoomInRect.size());
    prepareOne(ZoomOutSquare, layout.zoomOutRect.size());
    prepareOne(PreviousResultArrow, layout.previousResultRect.size());
    prepareOne(PreviousPageArrow, layout.previousPageRect.size());
    prepareOne(NextResultArrow, layout.nextResultRect.size());
    prepareOne(NextPageArrow, layout.nextPageRect.size());
    prepareOne(ResultMarker, markerSize);
    prepareOne(SelectedMarker, markerSize);
    prepareOne(EmptyStar, StarSize, Black);
    prepareOne(FullStar, StarSize, Black);
    prepareOne(ThereSign, signSize, Black);
    for (int level = 0; level < MapViewState::LevelCount; ++level) {
        if (scaleBars[level].isNull())
            scaleBars[level] = preparedPicture(scaleBarId(level), ScaleBarSize, Magenta);
    }
}

void CanvasArtwork::prepareOne(Picture id, QSize size, QRgb keyColour) {
    if (!size.isEmpty())
        pictures.insert(id, preparedPicture(id, size, keyColour));
}

const QPixmap& CanvasArtwork::picture(Picture id) const {
    const auto found = pictures.constFind(id);
    return found != pictures.constEnd() ? *found : none;
}

const QPixmap& CanvasArtwork::scaleBar(int level) const {
    return level >= 0 && level < MapViewState::LevelCount ? scaleBars[level] : none;
}
