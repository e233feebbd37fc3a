/*
 * Lays out the business card either from a fixed table for high-resolution screens or by
 * arithmetic on the card's size. The fixed table can be squeezed to a shorter card by mapping
 * every y below a fixed top linearly onto the shorter span. forCard picks between the two.
 */
#include "search/DetailInfoLayout.h"

#include <algorithm>

namespace {
// Where the dense table's rows begin to close up, and the margin they keep to the card's end.
constexpr int FixedTop = 160;
constexpr int BottomMargin = 5;

// A box from its left, top, right and bottom edges.
QRect box(int left, int top, int right, int bottom) {
    // right and bottom lie one past the box, so box(0, 190, 135, 220) is 135 wide and 30 high.
    return {left, top, right - left, bottom - top};
}
} // namespace

DetailInfoLayout DetailInfoLayout::highResolution() {
    DetailInfoLayout layout;
    layout.name = box(200, 10, 480, 110);
    layout.telephonePicture = box(160, 113, 192, 145);
    layout.telephone = box(202, 125, 480, 155);
    layout.topImage = box(160, 10, 200, 30);
    layout.labels = {box(0, 190, 135, 220), box(0, 270, 135, 300), box(0, 310, 135, 340),
                     box(0, 390, 135, 440), box(0, 470, 135, 500), box(0, 510, 135, 560)};
    layout.category = box(160, 190, 440, 240);
    layout.stars = {160, 270};
    layout.address = box(160, 310, 440, 360);
    layout.distance = box(160, 390, 440, 440);
    layout.homepage = box(160, 470, 440, 500);
    layout.comment = box(160, 510, 440, 610);
    layout.nameFontHeight = 30;
    layout.telephoneFontHeight = 22;
    layout.textFontHeight = 20;
    layout.thumbnailSide = 135;
    return layout;
}

DetailInfoLayout DetailInfoLayout::highResolution(int height) {
    DetailInfoLayout layout = highResolution();
    // QRect::bottom() is the last pixel row, so adding 1 gives the comment's exclusive end, 610.
    const int tableBottom = layout.comment.bottom() + 1;
    if (height - BottomMargin < tableBottom)
        layout.closeUpRows(FixedTop, tableBottom, std::max(height - BottomMargin, FixedTop));
    return layout;
}

void DetailInfoLayout::closeUpRows(int top, int bottom, int fittedBottom) {
    const auto moved = [&](int y) {
        // Whole-number scaling. With the numbers above, y = 190 becomes 160 + 30 * 315 / 450 =
        // 181, and 610 becomes 475.
        return y <= top ? y : top + (y - top) * (fittedBottom - top) / (bottom - top);
    };
    const auto fit = [&](QRect& box) {
        // The exclusive bottom is the one that gets moved, so adjacent boxes stay adjacent after
        // scaling.
        box = QRect(QPoint(box.left(), moved(box.top())),
                    QPoint(box.right(), moved(box.bottom() + 1) - 1));
    };
    for (QRect* box : {&category, &address, &distance, &homepage, &comment})
        fit(*box);
    for (QRect& label : labels)
        fit(label);
    stars.setY(moved(stars.y()));
}

DetailInfoLayout DetailInfoLayout::computed(int w, int h) {
    // n adds a pixel or so to fonts and gaps on cards 320 or more wide. For 240 by 320, n = 0, e =
    // 11, a = 90, b = 102, r = 216, y1 = 186, y2 = 207, and the comment ends at 240.
    const int n = w >= 320 ? 1 : 0;
    const int e = 11 + n;
    const int a = h / 4 + 10;
    const int b = h / 4 + w / 20 + 10;
    const int r = 9 * w / 10;
    const int y1 = 175 + 6 * n + e;
    const int y2 = y1 + e + 10;
    DetailInfoLayout layout;
    layout.name = box(b + 40, 10, w - 10, 50);
    layout.telephonePicture = box(b, 55, b + 16, 71);
    layout.telephone = box(b + 18, 57, w - 10, 70 + n);
    layout.topImage = box(b, 10, b + 40, 30);
    layout.labels = {box(0, 80 + n, a, 80 + n + e),
                     box(0, 112 + 3 * n, a, 123 + 4 * n),
                     box(0, 133 + 4 * n, a, 133 + 4 * n + e),
                     box(0, 165 + 6 * n, a, 165 + 6 * n + e),
                     box(0, y1, a, y1 + e),
                     box(0, y2, a, y2 + e)};
    layout.category = box(b, 80 + n, r, 80 + n + 2 * e);
    layout.stars = {b, 112 + 3 * n};
    layout.address = box(b, 133 + 4 * n, r, 133 + 4 * n + 2 * e);
    layout.distance = box(b, 165 + 6 * n, r, 165 + 6 * n + 2 * e);
    layout.homepage = box(b, y1, r, y1 + e);
    layout.comment = box(b, y2, r, y2 + 3 * e);
    layout.nameFontHeight = 20;
    layout.telephoneFontHeight = 13 + n;
    layout.textFontHeight = e;
    layout.thumbnailSide = w / 4;
    return layout;
}

DetailInfoLayout DetailInfoLayout::forCard(bool highResolution, int width, int height) {
    return highResolution ? DetailInfoLayout::highResolution(height) : computed(width, height);
}
