/*
 * Renders one map frame with QPainter in layers: background, river, roads, road names, region
 * names, business names, business marks and a demo badge. Every layer places geographic points
 * through exactPixelOf, so all share one mapping from the frame centre and scale. Labels and marks
 * appear only below given metres-per-pixel thresholds, so zooming out thins the map to districts
 * and lines. Each style picks its colours from paletteOf.
 */
#include "MapPainter.h"

#include "map/Geodesy.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace {
// Colours of one style; halo is the outline colour drawn around text.
struct Palette {
    QColor land;
    QColor water;
    QColor road;
    QColor text;
    QColor halo;
};

// Each portal in a look of its own; the satellite view is dark.
Palette paletteOf(MapStyle style) {
    switch (style) {
    case MapStyle::Naver:
        return {QColor(243, 240, 232), QColor(160, 200, 240), QColor(250, 190, 90),
                QColor(40, 90, 40), Qt::white};
    case MapStyle::Yahoo:
        return {QColor(236, 238, 242), QColor(150, 185, 225), QColor(255, 220, 90),
                QColor(60, 40, 110), Qt::white};
    case MapStyle::Google:
        return {QColor(38, 46, 32), QColor(20, 34, 52), QColor(150, 140, 110), Qt::white,
                QColor(0, 0, 0, 160)};
    case MapStyle::Paran:
        return {QColor(245, 245, 238), QColor(170, 210, 235), QColor(120, 150, 220),
                QColor(20, 50, 120), Qt::white};
    case MapStyle::Daum:
        return {QColor(248, 246, 236), QColor(175, 210, 230), QColor(255, 255, 255),
                QColor(70, 70, 70), QColor(248, 246, 236)};
    }
    // Reached only for a value outside the enum, which gets default-constructed colours.
    return {};
}

// A fixed tile of dark fields and woods for the satellite view.
const QImage& satelliteTexture() {
    // Built once on first use. The fixed seed 7 gives the same tile on every run.
    static const QImage texture = [] {
        QImage tile(128, 128, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < tile.height(); ++y) {
            for (int x = 0; x < tile.width(); ++x) {
                const int base = 30 + int(random.bounded(28));
                tile.setPixel(x, y, qRgb(base, base + 10 + int(random.bounded(12)), base - 6));
            }
        }
        return tile;
    }();
    return texture;
}

void drawHaloText(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour,
                  const QColor& halo) {
    painter.setPen(halo);
    // The text is drawn in the halo colour shifted one pixel each way, then in its own colour on
    // top, so it stays readable over roads and texture.
    for (const QPointF& shift : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        painter.drawText(at + shift, text);
    painter.setPen(colour);
    painter.drawText(at, text);
}

QFont fontOf(int pixelSize, bool bold) {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
} // namespace

QColor MapPainter::markColour() {
    return QColor(230, 20, 50);
}

QPointF MapPainter::exactPixelOf(const GeoPoint& point) const {
    const GeoPoint& centre = frame.centre;
    const double east =
        EastWestDistance(point.latitude, centre.longitude, point.longitude) / frame.metresPerPixelX;
    const double south =
        NorthSouthDistance(centre.latitude, point.latitude) / frame.metresPerPixelY;
    // The sign comes from the side of the centre the point lies on. A point 100 metres east at 2
    // metres per pixel in a 1000-pixel-wide image gets x 550; a point to the north gets a smaller
    // y, since image rows grow southward.
    return {frame.width / 2 + (centre.longitude - point.longitude < 0 ? east : -east),
            frame.height / 2 + (centre.latitude - point.latitude < 0 ? -south : south)};
}

QPoint MapPainter::pixelOf(const GeoPoint& point) const {
    const QPointF exact = exactPixelOf(point);
    const double halfWidth = frame.width / 2;
    const double halfHeight = frame.height / 2;
    // Truncates the offset from the centre toward zero, so rounding is symmetric about the centre:
    // for width 1000, exact x 550.7 gives 550 and 449.3 gives 450. The halves come from integer
    // division, so width 101 centres on 50.
    return {int(halfWidth + std::trunc(exact.x() - halfWidth)),
            int(halfHeight + std::trunc(exact.y() - halfHeight))};
}

bool MapPainter::visible(const QPointF& pixel, double margin) const {
    // A positive margin accepts points just outside the image, for labels that reach into it; a
    // negative margin requires the point to lie that far inside.
    return pixel.x() > -margin && pixel.y() > -margin && pixel.x() < frame.width + margin &&
           pixel.y() < frame.height + margin;
}

QImage MapPainter::draw() const {
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Palette palette = paletteOf(frame.style);
    // The call order is the stacking order: each later layer covers the earlier ones, so marks lie
    // over names and the badge lies over everything.
    drawBackground(painter);
    drawLine(painter, data.river(), palette.water, 3);
    for (const GeoLine& road : data.roads())
        drawLine(painter, road, palette.road, 1.5);
    drawRoadNames(painter);
    drawRegions(painter);
    drawBusinessNames(painter);
    drawBusinessMarks(painter);
    drawDemoBadge(painter);
    return image;
}

void MapPainter::drawBackground(QPainter& painter) const {
    if (frame.style == MapStyle::Google)
        painter.fillRect(0, 0, frame.width, frame.height, QBrush(satelliteTexture()));
    else
        painter.fillRect(0, 0, frame.width, frame.height, paletteOf(frame.style).land);
}

void MapPainter::drawLine(QPainter& painter, const GeoLine& line, const QColor& colour,
                          double minimumWidth) const {
    QPainterPath path;
    for (const GeoPoint& point : line.points) {
        const QPointF pixel = exactPixelOf(point);
        if (path.elementCount() == 0)
            path.moveTo(pixel);
        else
            path.lineTo(pixel);
    }
    // The pixel width comes from the line's ground width, for example 30 metres at 2 metres per
    // pixel gives 15, but never falls below minimumWidth. The bounding box is grown by this width,
    // so a wide line just outside the image still draws.
    const double width = std::max(minimumWidth, line.widthMetres / frame.metresPerPixelX);
    if (!path.boundingRect()
             .adjusted(-width, -width, width, width)
             .intersects(QRectF(0, 0, frame.width, frame.height)))
        return;
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void MapPainter::drawRoadNames(QPainter& painter) const {
    // Road names are drawn only from 16 metres per pixel down.
    if (frame.metresPerPixelX > 16)
        return;
    const Palette palette = paletteOf(frame.style);
    painter.setFont(fontOf(12, true));
    // One name per road, in the middle of its first segment that lies in the image.
    for (const GeoLine& road : data.roads()) {
        for (size_t i = 1; i < road.points.size(); ++i) {
            const QPointF middle =
                (exactPixelOf(road.points[i - 1]) + exactPixelOf(road.points[i])) / 2;
            // With margin -40, the segment middle must lie 40 pixels inside every edge; the break
            // keeps one name per road.
            if (visible(middle, -40)) {
                drawHaloText(painter, middle, road.name, palette.text.darker(130), palette.halo);
                break;
            }
        }
    }
}

void MapPainter::drawRegions(QPainter& painter) const {
    const Palette palette = paletteOf(frame.style);
    // Neighbourhood names appear up to 32 metres per pixel and district names up to 256, so
    // zooming out leaves only districts.
    if (frame.metresPerPixelX <= 32) {
        painter.setFont(fontOf(13, false));
        for (const Region& region : data.neighbourhoods()) {
            const QPointF pixel = exactPixelOf(region.position);
            if (visible(pixel, 60))
                drawHaloText(painter, pixel + QPointF(-20, 0), region.name, palette.text,
                             palette.halo);
        }
    }
    if (frame.metresPerPixelX <= 256) {
        painter.setFont(fontOf(18, true));
        for (const Region& region : data.districts()) {
            const QPointF pixel = exactPixelOf(region.position);
            if (visible(pixel, 80))
                drawHaloText(painter, pixel + QPointF(-28, -14), region.name, palette.text,
                             palette.halo);
        }
    }
}

void MapPainter::drawBusinessNames(QPainter& painter) const {
    // Business names are drawn only at 8 metres per pixel or finer, starting MarkSide pixels right
    // of the mark.
    if (frame.metresPerPixelX > 8)
        return;
    const Palette palette = paletteOf(frame.style);
    painter.setFont(fontOf(11, false));
    for (const Business& business : data.businesses()) {
        const QPointF pixel = exactPixelOf(business.position);
        if (visible(pixel, 120))
            drawHaloText(painter, pixel + QPointF(MarkSide, 4), business.name, palette.text,
                         palette.halo);
    }
}

void MapPainter::drawBusinessMarks(QPainter& painter) const {
    if (frame.metresPerPixelX > 64)
        return;
    // Without antialiasing each square covers whole pixels. MarkSide / 2 is 3, so a mark spans
    // from 3 pixels before to 3 pixels after the truncated point of pixelOf. Antialiasing stays
    // off for the badge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Business& business : data.businesses()) {
        const QPoint pixel = pixelOf(business.position);
        if (visible(pixel, MarkSide))
            painter.fillRect(pixel.x() - MarkSide / 2, pixel.y() - MarkSide / 2, MarkSide, MarkSide,
                             markColour());
    }
}

void MapPainter::drawDemoBadge(QPainter& painter) const {
    const QString text = QStringLiteral("demo data");
    painter.setFont(fontOf(11, false));
    const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
    // Moves the box so its left edge is 4 pixels from the image's left side and its bottom is 4
    // pixels above the image's bottom.
    const QRect placed = box.translated(4 - box.left(), frame.height - 4 - box.bottom());
    painter.fillRect(placed, QColor(255, 255, 255, 170));
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(placed, Qt::AlignCenter, text);
}
