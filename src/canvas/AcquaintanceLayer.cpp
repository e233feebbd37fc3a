/*
 * Places acquaintances from the index onto the current map image and chooses which badges a paint
 * draws. Laying out turns the image's extent into a geographic box, collects the entries inside it
 * and stores each one's centre in image pixels; these centres are then thinned to one per grid
 * cell. Painting and tap lookups convert image pixels to client coordinates through the view every
 * time, so only a new image or new data calls for a new layout.
 */
#include "canvas/AcquaintanceLayer.h"

#include "canvas/CanvasView.h"

#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <algorithm>

namespace {
// Badges closer than this part of a badge to one drawn already add nothing to see: they are
// left out of the paint (a tap still lists them), which keeps a city-wide view as cheap as a
// street.
constexpr int CrowdedParts = 2;
} // namespace

AcquaintanceLayer::AcquaintanceLayer(const CanvasView& view) : view(view) {}

void AcquaintanceLayer::load(DirectoryStore& directory) {
    acquaintances.load(directory);
    layOut();
}

QSize AcquaintanceLayer::badgeSize(QSize markerSize) {
    // A 32x40 pin gives a 24x30 badge.
    return markerSize * 3 / 4;
}

QSize AcquaintanceLayer::badgeSize() const {
    // The view's marker size is cut to whole pixels first.
    return badgeSize(QSize(int(view.mapView.markerWidth), int(view.mapView.markerHeight)));
}

void AcquaintanceLayer::layOut() {
    placed.clear();
    const MapImageInfo& image = view.imageInfo;
    // Without an image, nothing is placed and the drawn list is emptied too.
    if (image.imageWidth <= 0 || image.imageHeight <= 0) {
        chooseDrawn();
        return;
    }
    const QPoint centre = view.clientCentre();
    const float v = float(view.zoomValue());
    GeoBox box;
    // Client y grows downward, so the image's bottom-left corner gives west and south, and its
    // top-right corner gives east and north.
    view.ClientToGeo(v, centre.x() - image.imageWidth / 2, centre.y() + image.imageHeight / 2,
                     &box.west, &box.south);
    view.ClientToGeo(v, centre.x() + image.imageWidth / 2, centre.y() - image.imageHeight / 2,
                     &box.east, &box.north);
    std::vector<int> inside;
    acquaintances.collectInside(box, inside);
    for (int i : inside) {
        const AcquaintanceIndex::Entry& entry = acquaintances.entries()[size_t(i)];
        // Each entry keeps its position in the index, which near and laidOutEntry look up later.
        placed.push_back({view.geoToImage(entry.longitude, entry.latitude), i});
    }
    chooseDrawn();
}

void AcquaintanceLayer::chooseDrawn() {
    drawn.clear();
    // Cells are half a badge wide and never less than one pixel; a 24-pixel badge gives 12-pixel
    // cells.
    const int cell = std::max(1, badgeSize().width() / CrowdedParts);
    QSet<qint64> taken;
    for (const Placed& place : placed) {
        // The row goes in the high 32 bits and the column is added below it. With 12-pixel cells,
        // centres (5,5) and (10,11) share key 0, so only the first one in placed order is drawn.
        const qint64 key = (qint64(place.image.y() / cell) << 32) + place.image.x() / cell;
        if (!taken.contains(key)) {
            taken.insert(key);
            drawn.push_back(place.image);
        }
    }
}

const AcquaintanceIndex::Entry& AcquaintanceLayer::laidOutEntry(int laidOut) const {
    return acquaintances.entries()[size_t(placed[size_t(laidOut)].entry)];
}

QPoint AcquaintanceLayer::clientPosition(int laidOut) const {
    return view.imageToClient(placed[size_t(laidOut)].image);
}

void AcquaintanceLayer::paint(QPainter& painter, const QPixmap& badge) const {
    if (badge.isNull())
        return;
    const QSize size = badgeSize();
    const QRect client =
        view.client.adjusted(-size.width(), -size.height(), size.width(), size.height());
    for (const QPoint& image : drawn) {
        const QPoint centre = view.imageToClient(image);
        if (client.contains(centre))
            painter.drawPixmap(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                               badge);
    }
}

std::vector<AcquaintanceIndex::Entry> AcquaintanceLayer::near(QPoint client) const {
    // A 24-pixel badge gives a radius of 12, and a point exactly 12 pixels away still counts.
    const int radius = badgeSize().width() / 2;
    std::vector<std::pair<int, int>> hits; // squared distance, entry
    // Every placed entry is tested, including those left out of the paint as crowded.
    for (const Placed& place : placed) {
        const QPoint offset = view.imageToClient(place.image) - client;
        const int squared = offset.x() * offset.x() + offset.y() * offset.y();
        if (squared <= radius * radius)
            hits.emplace_back(squared, place.entry);
    }
    // The pairs sort by squared distance, and by entry index on a tie.
    std::sort(hits.begin(), hits.end());
    std::vector<AcquaintanceIndex::Entry> found;
    for (const auto& [squared, entry] : hits)
        found.push_back(acquaintances.entries()[size_t(entry)]);
    return found;
}
