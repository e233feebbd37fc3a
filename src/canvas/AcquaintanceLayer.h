#pragma once

#include "directory/AcquaintanceIndex.h"

#include <QPoint>
#include <QSize>
#include <vector>

class CanvasView;
class DirectoryStore;
class QPainter;
class QPixmap;

// The acquaintances on the map: a badge for every placed acquaintance inside the map image on
// screen, drawn below the result pins, and the acquaintances near a tapped point. They are laid
// out in image pixels once per image, through the index by position, so that a paint only
// copies the badges that do not hide behind one already drawn.
class AcquaintanceLayer {
public:
    explicit AcquaintanceLayer(const CanvasView& view);

    // Reads the directory again, and lays the acquaintances out on the image on screen.
    void load(DirectoryStore& directory);
    AcquaintanceIndex& index() { return acquaintances; }
    // After a new image (or new acquaintances): the view's centre is the image's.
    void layOut();

    // Three quarters of a result pin.
    static QSize badgeSize(QSize markerSize);
    QSize badgeSize() const;
    void paint(QPainter& painter, const QPixmap& badge) const;
    // The acquaintances whose badge centre lies within half a badge of the client point,
    // nearest first.
    std::vector<AcquaintanceIndex::Entry> near(QPoint client) const;

    // The acquaintances laid out on the image, and how many badges a paint draws.
    int laidOutCount() const { return static_cast<int>(placed.size()); }
    int drawnCount() const { return static_cast<int>(drawn.size()); }
    const AcquaintanceIndex::Entry& laidOutEntry(int laidOut) const;
    // Where the badge's centre is on the page now.
    QPoint clientPosition(int laidOut) const;

private:
    struct Placed {
        QPoint image; // centre in map-image pixels
        int entry;
    };

    void chooseDrawn();

    const CanvasView& view;
    AcquaintanceIndex acquaintances;
    std::vector<Placed> placed;
    std::vector<QPoint> drawn; // image-pixel centres, one badge per crowded spot
};
