#pragma once

#include <QImage>
#include <QString>

// Decodes an image file (PNG, JPEG or GIF) for drawing; a null image when the file is missing
// or cannot be decoded. The format is told from the content: the satellite portal's JPEG answer
// is kept as "map.gif".
QImage LoadImageFileBitmap(const QString& filePath);
