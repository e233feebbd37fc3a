#include "map/ImageDecoding.h"

#include <QImageReader>

QImage LoadImageFileBitmap(const QString& filePath) {
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Converted once here so that every repaint draws without conversion.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
