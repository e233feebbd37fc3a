/*
 * Decodes images from files, from memory and from the program's PNG resources, and dims rectangles
 * for the map's painting. Images read from files are converted to premultiplied ARGB so drawing
 * needs no conversion. Resource data is looked up once per id under a mutex and kept in a static
 * map, so the views handed out stay valid.
 */
#include "map/ImageDecoding.h"

#include "app/ProgramResources.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QResource>
#include <map>

namespace {
constexpr int DimAlpha = 128;

QImage decodeCompletely(QByteArrayView data) {
    // fromRawData does not copy, so the caller's bytes must stay alive until read() returns; they
    // do, because the buffer and reader end with this function.
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the bytes themselves, since in-memory data has no file name to go by.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
} // namespace

QImage LoadImageFileBitmap(const QString& filePath) {
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Converted once here so that every repaint draws without conversion.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool DrawEncodedImage(QPainter& painter, const QRect& rect, QByteArrayView data) {
    const QImage image = decodeCompletely(data);
    if (image.isNull())
        return false;
    painter.drawImage(rect, image);
    return true;
}

QByteArrayView LoadPngResource(int id) {
    static QMutex mutex;
    // Kept for the program's life: an uncompressed resource is read in place, a compressed one
    // is expanded once.
    static std::map<int, QByteArray> loaded;
    // The lock covers both the lookup and the emplace, so two threads asking for a new id load it
    // once. A std::map node never moves, so a returned view stays valid as more ids are added. A
    // missing picture is stored as empty and is not looked up again.
    const QMutexLocker lock(&mutex);
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        ProgramResources::load();
        const QResource resource(QStringLiteral(":/pictures/%1.png").arg(id));
        found = loaded.emplace(id, resource.isValid() ? resource.uncompressedData() : QByteArray())
                    .first;
    }
    return found->second;
}

void DimRectangle(QPainter& painter, int left, int top, int right, int bottom) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Width and height come from the corners: left 10, right 50 gives a width of 40. The
    // save/restore leaves the caller's composition mode unchanged.
    painter.fillRect(QRect(left, top, right - left, bottom - top), QColor(0, 0, 0, DimAlpha));
    painter.restore();
}
