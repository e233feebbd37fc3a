#pragma once

#include "canvas/MapViewState.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <array>

struct CanvasLayout;

// The map page's pictures, decoded once and kept at the size they are drawn in, so that a paint
// only copies them: zoom squares, result arrows and pins, rating stars, the panel's sign and the
// scale bar of every zoom level (key colours already made transparent).
class CanvasArtwork {
public:
    enum Picture {
        ZoomInSquare = 222,
        ZoomOutSquare = 223,
        PreviousResultArrow = 232,
        NextResultArrow = 233,
        ResultMarker = 236,
        SelectedMarker = 237,
        NextPageArrow = 239,
        PreviousPageArrow = 240,
        EmptyStar = 224,
        FullStar = 225,
        ThereSign = 242,
    };
    static constexpr QSize ScaleBarSize{64, 20};
    static constexpr QSize StarSize{18, 18};

    // The scale-bar picture of a zoom level: the 64 pixels it spans name that level's distance.
    static int scaleBarId(int level);

    // The picture with every pixel of the key colour (0: none) left out, scaled to its drawn size.
    static QPixmap keyedPicture(QImage image, QSize size, QRgb keyColour);

    // Decodes every picture for the layout's squares and the marker size; cheap when nothing
    // changed since the last call.
    void prepare(const CanvasLayout& layout, QSize markerSize, QSize signSize);
    // The prepared picture, or a null pixmap when it is missing.
    const QPixmap& picture(Picture id) const;
    const QPixmap& scaleBar(int level) const;

private:
    void prepareOne(Picture id, QSize size, QRgb keyColour = 0);

    QHash<int, QPixmap> pictures;
    std::array<QPixmap, MapViewState::LevelCount> scaleBars;
    QSize preparedFor;
    QSize preparedMarker;
    QSize preparedSign;
    QPixmap none;
};
