/*
 * Checks ThumbnailFromStream, which decodes an image from a QIODevice, scales it to fit a box
 * while keeping its aspect ratio, reports the fitted size through two out-parameters and returns
 * the thumbnail. encoded produces the input bytes: an image of the given size in the given format,
 * fully transparent except for a red top-left pixel. Input that cannot be decoded gives a null
 * image and leaves the size outputs as they were, and a null device gives a null image too.
 */
#include "directory/ThumbnailFromStream.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
QByteArray encoded(int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 0)); // fully transparent: the thumbnail shows the white below
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

TEST(ThumbnailFromStream, FitsIntoTheBoxKeepingTheAspect) {
    // Each row is a source size and its expected fitted size in a 50x50 box. The longer side
    // becomes 50 and the other is scaled by the same factor and truncated. For example, 333x100
    // gives 100*50/333 = 15.01, so 15. Smaller images are enlarged, so 10x10 becomes 50x50.
    const struct {
        int w, h;
        int fittedW, fittedH;
    } rows[] = {
        {200, 100, 50, 25},
        {40, 80, 25, 50},
        {50, 50, 50, 50},
        {10, 10, 50, 50},
        {1, 1000, 1, 50}, // 1 x 50 / 1000 truncates to 0: one pixel, never an
                          // empty bitmap
        {1000, 1, 50, 1},
        {333, 100, 50, 15},
    };
    for (const auto& row : rows) {
        QByteArray bytes = encoded(row.w, row.h, "PNG");
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        int width = 0;
        int height = 0;
        const QImage thumbnail = ThumbnailFromStream(&stream, 50, 50, &width, &height);
        ASSERT_FALSE(thumbnail.isNull()) << row.w << "x" << row.h;
        EXPECT_EQ(QSize(width, height), QSize(row.fittedW, row.fittedH)) << row.w << "x" << row.h;
        // The returned image has exactly the size reported through the out-parameters.
        EXPECT_EQ(thumbnail.size(), QSize(width, height));
    }
}

TEST(ThumbnailFromStream, TransparentPartsAreWhite) {
    QByteArray bytes = encoded(40, 80, "PNG");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    int width = 0;
    int height = 0;
    const QImage thumbnail = ThumbnailFromStream(&stream, 50, 50, &width, &height);
    // The bottom-right pixel was transparent in the source, so it must come out opaque white: the
    // image is drawn over a white background.
    EXPECT_EQ(thumbnail.pixelColor(width - 1, height - 1), QColor(Qt::white));
}

TEST(ThumbnailFromStream, NothingDecodableGivesNull) {
    // Empty bytes, plain text and a PNG cut after 30 bytes must all fail to decode.
    const QByteArray inputs[] = {QByteArray(), QByteArray("not a picture"),
                                 encoded(20, 20, "PNG").left(30)};
    for (QByteArray bytes : inputs) {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        int width = -1;
        int height = -1;
        EXPECT_TRUE(ThumbnailFromStream(&stream, 50, 50, &width, &height).isNull());
        // width keeps its -1 start value, so a failed decode writes no size.
        EXPECT_EQ(width, -1);
    }
    int width = 0;
    int height = 0;
    // A null device is refused without being read.
    EXPECT_TRUE(ThumbnailFromStream(nullptr, 50, 50, &width, &height).isNull());
}
