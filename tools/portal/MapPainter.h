#pragma once

#include "MapFrame.h"
#include "SeoulData.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

class QPainter;

// Draws one map image from the data set. Every place lies at the pixel where the program puts
// it: the image centre plus the east-west and north-south distances of the program's geodesy,
// divided by the metres per pixel and truncated, as the map canvas computes them.
class MapPainter {
public:
    MapPainter(const SeoulData& data, const MapFrame& frame) : data(data), frame(frame) {}

    QImage draw() const;
    QPoint pixelOf(const GeoPoint& point) const;

    // Business marks: squares of this side in this colour, drawn over everything else but the
    // demo badge.
    static constexpr int MarkSide = 7;
    static QColor markColour();

private:
    QPointF exactPixelOf(const GeoPoint& point) const;
    bool visible(const QPointF& pixel, double margin) const;
    void drawBackground(QPainter& painter) const;
    void drawLine(QPainter& painter, const GeoLine& line, const QColor& colour,
                  double minimumWidth) const;
    void drawRoadNames(QPainter& painter) const;
    void drawRegions(QPainter& painter) const;
    void drawBusinessNames(QPainter& painter) const;
    void drawBusinessMarks(QPainter& painter) const;
    void drawDemoBadge(QPainter& painter) const;

    const SeoulData& data;
    const MapFrame& frame;
};
