#include "directory/ThumbnailFromStream.h"

#include <QImageReader>
#include <QPainter>
#include <QSize>
#include <algorithm>

namespace {
// Integer division truncating toward zero, as the fitting has always been computed.
QSize fitted(int w, int h, int boxWidth, int boxHeight) {
    const qint64 widthForFullHeight = qint64(w) * boxHeight / h;
    if (widthForFullHeight >= 0 && widthForFullHeight <= boxWidth)
        return {std::max(1, int(widthForFullHeight)), boxHeight};
    return {boxWidth, std::max(1, int(qint64(h) * boxWidth / w))};
}
} // namespace

QImage ThumbnailFromStream(QIODevice* stream, int boxWidth, int boxHeight, int* width,
                           int* height) {
    if (stream == nullptr || boxWidth < 1 || boxHeight < 1)
        return {};
    QImageReader reader(stream);
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    const QSize box = fitted(size.width(), size.height(), boxWidth, boxHeight);
    // Decode straight at the thumbnail size, so a large photo never lives in memory whole.
    reader.setScaledSize(box);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage thumbnail(box, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    *width = box.width();
    *height = box.height();
    return thumbnail;
}
