#pragma once

#include "canvas/MapViewState.h"

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <array>

struct CanvasLayout;

// The map page's pictures at the size they are drawn in, so that a paint only copies them: zoom
// squares, result arrows and pins, rating stars, the panel's sign and the scale bar of every
// zoom level (key colours left out). Scaled once per client size from the decoded artwork.
class CanvasArtwork {
public:
    static constexpr QSize ScaleBarSize{64, 20};
    static constexpr QSize StarSize{18, 18};

    // Prepares every picture for the layout's squares, the pin size and the panel's sign; cheap
    // when nothing changed since the last call. A dense screen starts from the large drawings.
    void prepare(const CanvasLayout& layout, QSize markerSize, QSize signSize, bool highDensity);
    // The prepared picture, or a null pixmap when it is missing.
    const QPixmap& picture(int id) const;
    const QPixmap& scaleBar(int level) const;

private:
    void prepareOne(int id, QSize size);
    void prepareKeyed(int id, QSize size, QRgb key);

    QHash<int, QPixmap> pictures;
    std::array<QPixmap, MapViewState::LevelCount> scaleBars;
    QSize preparedFor;
    QSize preparedMarker;
    QSize preparedSign;
    bool dense = false;
    QPixmap none;
};
