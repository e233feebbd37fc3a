#pragma once

#include <QRect>
#include <QString>

class AcquaintanceLayer;
class CanvasArtwork;
class CanvasView;
class QImage;
class QPainter;
class QPixmap;
struct CanvasLayout;
struct GpsFix;
struct MapResults;

// Paints the map page from its model, one layer after another: map image, acquaintances, result
// pins, label,
// result panel, search band, hand-set position, GPS position, GPS status, scale bar and zoom
// squares. Each layer is one function that can paint alone into an image. A paint only copies,
// blends and draws texts: the map image and the pictures are decoded before.
class CanvasPainter {
public:
    static constexpr int DotRadius = 5;

    // The painter reads the page's objects as they change; they outlive it.
    CanvasPainter(CanvasView& view, MapResults& results, const CanvasLayout& layout,
                  const CanvasArtwork& artwork, const QImage& backBuffer,
                  const QPixmap& scaleBarBitmap);

    // Every layer in order onto a client-sized device, starting from white.
    void paint(QPainter& painter, const GpsFix& fix);

    void paintMapImage(QPainter& painter) const;
    void paintAcquaintances(QPainter& painter) const;
    void paintMarkers(QPainter& painter);
    void paintLabel(QPainter& painter);
    void paintResultPanel(QPainter& painter) const;
    void paintSearchBand(QPainter& painter) const;
    void paintManualPosition(QPainter& painter) const;
    void paintGpsPosition(QPainter& painter, const GpsFix& fix) const;
    void paintGpsStatus(QPainter& painter, const GpsFix& fix);
    void paintScaleBar(QPainter& painter) const;
    void paintZoomSquares(QPainter& painter) const;

    // The GPS status text of this paint; the dots searching for satellites move on each call.
    QString nextGpsStatusText(const GpsFix& fix);
    // Stars are drawn only on a dense screen.
    bool highDensity = false;
    // The acquaintances to draw below the result pins, if any.
    const AcquaintanceLayer* acquaintances = nullptr;

private:
    void placeLabel(QPainter& painter);
    void paintPanelArrows(QPainter& painter) const;
    void paintPanelTexts(QPainter& painter) const;
    void paintRating(QPainter& painter, int rating, int top) const;

    CanvasView& view;
    MapResults& results;
    const CanvasLayout& layout;
    const CanvasArtwork& artwork;
    const QImage& backBuffer;
    const QPixmap& scaleBarBitmap;
    int gpsDots = 0;
};
