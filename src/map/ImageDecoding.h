#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

class QPainter;
class QRect;

// Decodes an image file (PNG, JPEG or GIF) for drawing; a null image when the file is missing
// or cannot be decoded. The format is told from the content: the satellite portal's JPEG answer
// is kept as "map.gif".
QImage LoadImageFileBitmap(const QString& filePath);

// Decodes an encoded image held in memory and draws it stretched into `rect`, with its alpha.
// False, and nothing drawn, when the data cannot be decoded completely.
bool DrawEncodedImage(QPainter& painter, const QRect& rect, QByteArrayView data);

// The encoded data of the program's PNG picture `id` (resources/pictures/ID.png), valid for the
// life of the program; empty when there is no such picture.
QByteArrayView LoadPngResource(int id);

// Darkens the rectangle by blending black over it at half opacity (128 of 255).
void DimRectangle(QPainter& painter, int left, int top, int right, int bottom);
