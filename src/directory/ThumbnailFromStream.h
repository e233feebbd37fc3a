#pragma once

#include <QImage>

class QIODevice;

// Decodes a picture from the stream and fits it into a box of boxWidth x boxHeight keeping its
// aspect ratio, drawn on white. Null when the stream holds no decodable picture; otherwise the
// fitted size is also given in width and height.
QImage ThumbnailFromStream(QIODevice* stream, int boxWidth, int boxHeight, int* width, int* height);
