#pragma once

#include <QImage>
#include <QRgb>

// The program's pictures decoded once and kept for the life of the program, so that painting
// only blits. A null image when there is no such picture.
class PictureCache {
public:
    enum class Density { Normal, High };

    // PNG picture `id` with its alpha; on a high-density screen its twice-as-large drawing
    // ID@2x.png when there is one.
    static const QImage& png(int id, Density density = Density::Normal);

    // Bitmap `id` with its pixels of the key colour made transparent, for a plain draw where the
    // platform would have blitted it with that key.
    static const QImage& keyed(int id, QRgb key, Density density = Density::Normal);
};
