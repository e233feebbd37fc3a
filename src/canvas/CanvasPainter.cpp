/*
 * Draws the whole map page in one pass from the view state, the search results, the layout and the
 * prepared pictures, each later layer over the earlier ones. The order inside paint carries data:
 * paintMarkers writes the results' marker and label rectangles and the label text, and paintLabel
 * reads them right after. Each paint also clears the view's zoomTimerFired and, while there is no
 * fix, moves the GPS status dots on by one.
 */
#include "canvas/CanvasPainter.h"

#include "canvas/AcquaintanceLayer.h"
#include "canvas/CanvasArtwork.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasView.h"
#include "canvas/MapResults.h"
#include "gps/GpsFix.h"
#include "map/ImageDecoding.h"
#include "map/PictureIds.h"
#include "search/BusinessSearch.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// %1 takes the count of satellites used.
const char* const GpsFixText = "GPS 위성(%1)";
const char* const GpsSearchingText = "GPS 위성 찾는 중";
const char* const GpsSearchingWidest = "GPS 위성 찾는 중...";

QRect edges(int left, int top, int right, int bottom) {
    return CanvasLayout::edges(left, top, right, bottom);
}

// DimRectangle takes right and bottom edges, so left plus width keeps the right edge outside, as
// edges does.
void dim(QPainter& painter, const QRect& box) {
    DimRectangle(painter, box.left(), box.top(), box.left() + box.width(),
                 box.top() + box.height());
}

// Pictures are prepared at their drawn size, so this is a plain copy.
void drawPicture(QPainter& painter, const QRect& box, const QPixmap& picture) {
    if (picture.isNull())
        return;
    // A picture of the box's size is copied as it is; any other size is stretched to fill the box.
    if (picture.size() == box.size())
        painter.drawPixmap(box.topLeft(), picture);
    else
        painter.drawPixmap(box, picture);
}

void drawDot(QPainter& painter, QPoint centre) {
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    const int r = CanvasPainter::DotRadius;
    // A filled circle of diameter 2 * DotRadius centred on the point.
    painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

void drawWhiteLine(QPainter& painter, const QRect& box, const QString& text,
                   int flags = Qt::AlignLeft | Qt::AlignTop) {
    painter.setPen(Qt::white);
    // TextDontClip lets a long line run past its box instead of being cut at it.
    painter.drawText(box, flags | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Cut after the last whole word that fits, with an ellipsis; a single long word is cut anywhere.
QString elideAtWord(const QFontMetrics& metrics, const QString& text, int width) {
    // Text that fits is returned whole, with no ellipsis.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis = QStringLiteral("...");
    QString kept = text;
    // Each round cuts at the last remaining space and tests the rest with the ellipsis: "Seoul
    // Grand Hotel" tries "Seoul Grand..." and then "Seoul...". The loop stops when no space is
    // left past index 0.
    for (int space = kept.lastIndexOf(u' '); space > 0; space = kept.lastIndexOf(u' ')) {
        kept.truncate(space);
        if (metrics.horizontalAdvance(kept + ellipsis) <= width)
            return kept + ellipsis;
    }
    // No word boundary fits, so Qt cuts the full text at any character.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// Moves a span [start, end) inside [0, limit) when its anchor still shows inside.
int pushInside(int start, int end, int anchorStart, int anchorEnd, int limit) {
    // The left edge wins when both ends stick out. Example with limit 240: the span 220 to 260
    // with its anchor at 220 moves to start 200, while an anchor ending at or before 0 leaves the
    // span where it is.
    if (start < 0 && anchorEnd > 0)
        return 0;
    if (end > limit && anchorStart < limit)
        return limit - (end - start);
    return start;
}
} // namespace

CanvasPainter::CanvasPainter(CanvasView& view, MapResults& results, const CanvasLayout& layout,
                             const CanvasArtwork& artwork, const QImage& backBuffer,
                             const QPixmap& scaleBarBitmap)
    : view(view), results(results), layout(layout), artwork(artwork), backBuffer(backBuffer),
      scaleBarBitmap(scaleBarBitmap) {}

void CanvasPainter::paint(QPainter& painter, const GpsFix& fix) {
    // White shows wherever the map image does not cover the client.
    painter.fillRect(view.client, Qt::white);
    paintMapImage(painter);
    paintAcquaintances(painter);
    paintMarkers(painter);
    paintLabel(painter);
    paintResultPanel(painter);
    paintSearchBand(painter);
    paintManualPosition(painter);
    view.zoomTimerFired = false;
    paintGpsPosition(painter, fix);
    paintGpsStatus(painter, fix);
    paintScaleBar(painter);
    paintZoomSquares(painter);
}

void CanvasPainter::paintMapImage(QPainter& painter) const {
    const int w = view.client.width();
    const int h = view.client.height();
    if (!view.drawingEnabled || backBuffer.isNull())
        return;
    const MapImageInfo& image = view.imageInfo;
    int sx = 0;
    // An image narrower than the client is centred and the pan offset moves where it lands: w 240,
    // width 200 and offset 10 give dx 10.
    int dx = (w - image.imageWidth) / 2 - view.panOffsetX;
    // An image at least as wide as the client is read from marginX plus the offset: margin 120 and
    // offset 30 read from x 150.
    if (image.imageWidth >= w) {
        sx = image.marginX + view.panOffsetX;
        dx = 0;
    }
    int sy = 0;
    int dy = (h - image.imageHeight) / 2 - view.panOffsetY;
    if (image.imageHeight >= h) {
        sy = image.marginY + view.panOffsetY;
        dy = 0;
    }
    QRect source(sx, sy, w, h);
    const float z = view.previewZoom;
    // The source shrinks or grows by previewZoom about the screen's middle and is stretched into
    // the client: z 0.5 with sx 150 and w 240 reads from x 210, 120 wide, which shows it twice as
    // large.
    if (z != 1.0f) {
        source =
            QRect(int(float(sx + w / 2) - float(w / 2) * z),
                  int(float(sy + h / 2) - float(h / 2) * z), int(float(w) * z), int(float(h) * z));
    }
    painter.drawImage(QRect(dx, dy, w, h), backBuffer, source);
}

// Laid out on the image on screen: left out while that image is stretched for another level.
void CanvasPainter::paintAcquaintances(QPainter& painter) const {
    // No acquaintance layer is set, or the picture is stretched, so the layer is left out.
    if (acquaintances != nullptr && view.drawingEnabled && view.previewZoom == 1.0f)
        acquaintances->paint(painter, artwork.picture(PictureId::AcquaintanceMarker));
}

void CanvasPainter::paintMarkers(QPainter& painter) {
    if (!view.drawMarkers)
        return;
    const int halfWidth = int(view.mapView.markerWidth / 2);
    const int halfHeight = int(view.mapView.markerHeight / 2);
    QRect selected;
    for (size_t i = 0; i < results.markerList.size(); ++i) {
        const MapMarker& marker = results.markerList[i];
        const QPoint centre = view.imageToClient(marker.centre());
        const int cx = centre.x();
        const int cy = centre.y();
        // markerRect is overwritten for each marker; placeLabel reads it while it still holds the
        // selected marker's box.
        results.markerRect =
            edges(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
        // Unselected pins are drawn at once; the selected one waits until after the loop, so it
        // lies over the others.
        if (int(i) != results.selectedIndex) {
            drawPicture(painter, results.markerRect, artwork.picture(PictureId::ResultMarker));
            continue;
        }
        selected = results.markerRect;
        placeLabel(painter);
    }
    // A null rectangle means no marker in the list was selected.
    if (!selected.isNull())
        drawPicture(painter, selected, artwork.picture(PictureId::SelectedMarker));
}

// The selected pin's name above it, moved inside the client while the pin still shows.
void CanvasPainter::placeLabel(QPainter& painter) {
    const PoiRecord* record = results.selectedRecord();
    // With no selected record, the name is empty and the label has no size.
    const QString name = record != nullptr ? record->name : QString();
    const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, name);
    const QRect& marker = results.markerRect;
    // The label sits right on top of the pin, starting at its left edge.
    QRect label = edges(marker.left(), marker.top() - size.height(), marker.left() + size.width(),
                        marker.top());
    label.moveLeft(pushInside(label.left(), label.left() + label.width(), marker.left(),
                              marker.left() + marker.width(), view.client.width()));
    label.moveTop(pushInside(label.top(), label.top() + label.height(), marker.top(),
                             marker.top() + marker.height(), view.client.height()));
    // Kept in the results for paintLabel, which draws it later in the same paint.
    results.labelRect = label;
    results.labelText = name;
}

void CanvasPainter::paintLabel(QPainter& painter) {
    // Once the pointer has moved, the label is dropped and not drawn.
    if (view.pointerMoved) {
        results.labelRect = QRect();
        return;
    }
    if (results.labelRect.isEmpty())
        return;
    dim(painter, results.labelRect);
    drawWhiteLine(painter, results.labelRect, results.labelText);
}

void CanvasPainter::paintResultPanel(QPainter& painter) const {
    if (!view.resultPanelShown)
        return;
    const int w = layout.width;
    const int h = layout.height;
    dim(painter, layout.panelRect());
    const PoiRecord* record = results.selectedRecord();
    // The thumbnail shows only when the record names one and its image has loaded.
    if (record != nullptr && !record->thumbnailUrl.isEmpty() && !results.selectedThumbnail.isNull())
        painter.drawImage(QRect(5 * w / 50, 42 * h / 50, 6 * h / 50, 6 * h / 50),
                          results.selectedThumbnail);
    paintPanelArrows(painter);
    paintPanelTexts(painter);
}

void CanvasPainter::paintPanelArrows(QPainter& painter) const {
    // Only one arrow is drawn on each side: the previous result while not on the page's first
    // result, otherwise the previous page unless this is the first page.
    const bool firstPage = !BusinessSearch::hasPreviousPage(results.pageStart);
    if (results.selectedIndex > 0)
        drawPicture(painter, layout.previousResultRect, artwork.picture(PictureId::PreviousResult));
    else if (!firstPage)
        drawPicture(painter, layout.previousPageRect, artwork.picture(PictureId::PreviousPage));
    const bool morePagesFollow =
        BusinessSearch::hasNextPage(results.resultTotal, results.pageStart);
    // At the page's last slot with more pages to come, the arrow leads to the next page; otherwise
    // it leads to the next result while one follows on this page.
    if (morePagesFollow && results.selectedIndex == BusinessSearch::PageSize - 1)
        drawPicture(painter, layout.nextPageRect, artwork.picture(PictureId::NextPage));
    else if (results.selectedIndex < results.resultPageCount - 1)
        drawPicture(painter, layout.nextResultRect, artwork.picture(PictureId::NextResult));
}

void CanvasPainter::paintPanelTexts(QPainter& painter) const {
    const int w = layout.width;
    const int h = layout.height;
    // Columns in fiftieths of the width: w 240 and h 320 give g 72 and hh 110, so the name runs
    // from 111 to 192 and the distance from 194 to 211.
    const int g = 15 * w / 50;
    const int hh = g + 6 * h / 50;
    const int i = 17 * w / 50 + hh + 1;
    const int a = layout.panelRowTop();
    const int f = layout.panelRowBottom();
    drawPicture(painter, layout.signRect(), artwork.picture(PictureId::ThereSign));
    const PoiRecord* record = results.selectedRecord();
    if (record == nullptr)
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect nameBox = edges(hh + 1, a, i, f);
    drawWhiteLine(painter, nameBox, elideAtWord(metrics, record->name, nameBox.width()));
    drawWhiteLine(painter, edges(i + 2, a, 44 * w / 50, f), record->distance);
    const QRect addressBox = edges(g, 45 * h / 50, 44 * w / 50, 49 * h / 50);
    drawWhiteLine(painter, addressBox, elideAtWord(metrics, record->address, addressBox.width()));
    // Stars show only at high density, starting at the bottom of the name row.
    if (highDensity)
        paintRating(painter, record->rating, f);
}

void CanvasPainter::paintRating(QPainter& painter, int rating, int top) const {
    // Ratings outside 0 to 5 draw no stars; rating 3 draws three full stars and two empty ones.
    if (rating < 0 || rating > 5)
        return;
    const int left = 16 * layout.width / 50;
    const int side = CanvasArtwork::StarSize.width();
    for (int k = 0; k < 5; ++k) {
        const auto star = k < rating ? PictureId::FullStar : PictureId::EmptyStar;
        drawPicture(painter, QRect(left + side * k, top, side, side), artwork.picture(star));
    }
}

void CanvasPainter::paintSearchBand(QPainter& painter) const {
    if (view.searchBarShown)
        dim(painter, layout.searchBandRect());
}

// Drawn even off the client: the painter clips it.
void CanvasPainter::paintManualPosition(QPainter& painter) const {
    if (!view.manualPositionSet)
        return;
    const QPoint at =
        view.GeoToClient(view.currentScale(), view.manualLongitude, view.manualLatitude);
    // The pan offset is taken off so that the dot moves with the dragged image.
    drawDot(painter, at - QPoint(view.panOffsetX, view.panOffsetY));
}

void CanvasPainter::paintGpsPosition(QPainter& painter, const GpsFix& fix) const {
    if (!view.drawGpsPosition)
        return;
    const QPoint at = view.GeoToClient(view.currentScale(), fix.longitude, fix.latitude) -
                      QPoint(view.panOffsetX, view.panOffsetY);
    // Unlike the manual dot, the GPS dot is drawn only inside the client.
    if (view.client.contains(at))
        drawDot(painter, at);
}

QString CanvasPainter::nextGpsStatusText(const GpsFix& fix) {
    if (fix.hasFix())
        return QString::fromUtf8(GpsFixText).arg(fix.satellitesUsed);
    // The count cycles 1, 2, 3, 1 on each paint without a fix; from 0 it starts at 1.
    gpsDots = gpsDots % 3 + 1;
    return QString::fromUtf8(GpsSearchingText) + QString(gpsDots, u'.');
}

void CanvasPainter::paintGpsStatus(QPainter& painter, const GpsFix& fix) {
    if (!view.gpsInUse)
        return;
    const QString text = nextGpsStatusText(fix);
    // Measured on the widest text, so the box keeps its size while the dots move.
    const QString measured = fix.hasFix() ? text : QString::fromUtf8(GpsSearchingWidest);
    const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, measured);
    // The dimmed box is 2 pixels larger than the text, which starts 2 in and 1 down.
    dim(painter, edges(0, 0, size.width() + 2, size.height() + 2));
    drawWhiteLine(painter, edges(2, 1, size.width() + 2, size.height() + 2), text,
                  Qt::AlignLeft | Qt::AlignVCenter);
}

void CanvasPainter::paintScaleBar(QPainter& painter) const {
    const QSize size = CanvasArtwork::ScaleBarSize;
    // The scale bar sits 69 pixels from the right edge and 5 from the top.
    drawPicture(painter, QRect(QPoint(view.client.width() - 69, 5), size), scaleBarBitmap);
}

void CanvasPainter::paintZoomSquares(QPainter& painter) const {
    // Drawn last, so the zoom squares stay above every other layer.
    drawPicture(painter, layout.zoomInRect, artwork.picture(PictureId::ZoomIn));
    drawPicture(painter, layout.zoomOutRect, artwork.picture(PictureId::ZoomOut));
}
