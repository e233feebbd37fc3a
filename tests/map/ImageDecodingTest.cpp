/*
 * Tests the image helpers with pictures built in memory. encoded writes a QImage to bytes in a
 * given format. twoColourPng makes a red-left, blue-right PNG. whiteCanvas gives the 100 x 100
 * page each drawing test paints on and compares against. Loading must go by content whatever the
 * extension, and broken data must draw nothing. Drawing must stretch to the rectangle and keep
 * alpha. LoadPngResource must return the same bytes on every call, and DimRectangle must halve
 * only what lies inside its rectangle.
 */
#include "map/ImageDecoding.h"

#include "map/PictureIds.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not checked, so a format Qt cannot write gives empty bytes.
    image.save(&buffer, format);
    return bytes;
}

QByteArray encoded(const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    // A red channel of 200 keeps the later red > 150 check true after lossy JPEG encoding.
    image.fill(QColor(200, 30, 30));
    return encoded(image, format);
}

// Left half red, right half blue: shows where a stretched drawing puts each half.
QByteArray twoColourPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary QPainter ends with this statement, so the red half is painted before the image
    // is encoded.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return encoded(image, "PNG");
}

QImage whiteCanvas() {
    // A fresh canvas from this function is the reference: equality with it proves no pixel was
    // painted.
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}
} // namespace

TEST(ImageDecoding, LoadsByContentWhateverTheName) {
    TestHome home;
    // The satellite answer is a JPEG kept as "map.gif".
    for (const auto& [name, format] :
         {std::pair{"map.gif", "JPG"}, std::pair{"map.png", "PNG"}, std::pair{"map.jpg", "JPG"}}) {
        // map.gif gets JPEG bytes, so the name and the content disagree on purpose.
        home.write(QLatin1String(name), encoded(format));
        const QImage image = LoadImageFileBitmap(home.filePath(QLatin1String(name)));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(40, 30));
        // The centre pixel is checked with a margin because JPEG does not keep colours exact.
        EXPECT_GT(qRed(image.pixel(20, 15)), 150);
    }
}

TEST(ImageDecoding, MissingOrBrokenFileGivesNoImage) {
    TestHome home;
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.png"))).isNull());
    // The first 60 bytes of a valid PNG: a readable start without complete image data.
    home.write(QStringLiteral("map.png"), encoded("PNG").left(60));
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.png"))).isNull());
    home.write(QStringLiteral("map.jpg"), "<html>404</html>");
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.jpg"))).isNull());
}

TEST(DrawEncodedImage, UndecodableDataDrawsNothingAndFails) {
    const QByteArray png = twoColourPng(40, 20);
    const QByteArray picture = LoadPngResource(PictureId::ZoomIn).toByteArray();
    for (const QByteArray& broken :
         {QByteArray(), png.left(8), png.left(png.size() / 2), png.left(png.size() - 12),
          picture.left(picture.size() * 3 / 4), QByteArray("<html>404</html>")}) {
        QImage canvas = whiteCanvas();
        QPainter painter(&canvas);
        EXPECT_FALSE(DrawEncodedImage(painter, QRect(10, 10, 80, 80), broken)) << broken.size();
        painter.end();
        // Even a partial drawing from truncated data would make the canvas differ from a fresh
        // white one.
        EXPECT_EQ(canvas, whiteCanvas()) << "drawn from " << broken.size() << " bytes";
    }
}

TEST(DrawEncodedImage, StretchesToTheRectangle) {
    // 40 x 20 into a tall 30 x 60: each half becomes 15 wide and the full 60 high.
    QImage canvas = whiteCanvas();
    QPainter painter(&canvas);
    ASSERT_TRUE(DrawEncodedImage(painter, QRect(10, 20, 30, 60), twoColourPng(40, 20)));
    painter.end();
    // The 30 x 60 rectangle at (10, 20) covers x 10 to 39 and y 20 to 79, so these are its left
    // corners.
    for (const QPoint corner : {QPoint(10, 20), QPoint(10, 79)})
        EXPECT_EQ(canvas.pixelColor(corner), QColor(Qt::red)) << corner.x() << "," << corner.y();
    for (const QPoint corner : {QPoint(39, 20), QPoint(39, 79)})
        EXPECT_EQ(canvas.pixelColor(corner), QColor(Qt::blue)) << corner.x() << "," << corner.y();
    // The 40-pixel source is squeezed to 30: x 22 lies in the left half (10 to 24), and x 27 lies
    // in the right half (25 to 39).
    EXPECT_EQ(canvas.pixelColor(22, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(27, 50), QColor(Qt::blue));
    // One pixel beyond each edge of the rectangle must stay white.
    for (const QPoint outside : {QPoint(9, 50), QPoint(40, 50), QPoint(25, 19), QPoint(25, 80)})
        EXPECT_EQ(canvas.pixelColor(outside), QColor(Qt::white))
            << outside.x() << "," << outside.y();
}

TEST(DrawEncodedImage, KeepsThePictureAlpha) {
    // The pin's corners are transparent: the map shows through them.
    QImage canvas = whiteCanvas();
    QPainter painter(&canvas);
    ASSERT_TRUE(
        DrawEncodedImage(painter, QRect(0, 0, 64, 64), LoadPngResource(PictureId::ResultMarker)));
    painter.end();
    // A bottom-left corner pixel of the 64 x 64 marker, where the picture is transparent.
    EXPECT_EQ(canvas.pixelColor(1, 62), QColor(Qt::white));
    EXPECT_GT(qRed(canvas.pixel(22, 16)), 180); // the red head
    EXPECT_LT(qGreen(canvas.pixel(22, 16)), 100);
}

TEST(LoadPngResource, DataStaysTheSameForEveryCall) {
    const QByteArrayView first = LoadPngResource(PictureId::Telephone);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith("\x89PNG"));
    const QByteArrayView again = LoadPngResource(PictureId::Telephone);
    // The same data pointer shows that both views refer to one stored copy.
    EXPECT_EQ(again.data(), first.data());
    EXPECT_EQ(again.size(), first.size());
    // An id with no picture gives an empty view.
    EXPECT_TRUE(LoadPngResource(9999).isEmpty());
}

TEST(DimRectangle, HalvesWhatIsUnderIt) {
    QImage canvas = whiteCanvas();
    // The right half is coloured, so dimming is checked on both white and a colour.
    QPainter(&canvas).fillRect(50, 0, 50, 100, QColor(200, 100, 40));
    QPainter painter(&canvas);
    // The outside points show the dimmed area is x 20 to 79 and y 30 to 59: the right and bottom
    // edges at 80 and 60 are left out.
    DimRectangle(painter, 20, 30, 80, 60);
    painter.end();
    const QColor grey = canvas.pixelColor(30, 40);
    for (int channel : {grey.red(), grey.green(), grey.blue()})
        EXPECT_NEAR(channel, 127, 1);
    const QColor darkened = canvas.pixelColor(79, 59);
    // (200, 100, 40) halved is (100, 50, 20).
    EXPECT_NEAR(darkened.red(), 100, 1);
    EXPECT_NEAR(darkened.green(), 50, 1);
    EXPECT_NEAR(darkened.blue(), 20, 1);
    for (const QPoint outside : {QPoint(19, 40), QPoint(30, 29), QPoint(30, 60), QPoint(10, 90)})
        EXPECT_EQ(canvas.pixelColor(outside), QColor(Qt::white))
            << outside.x() << "," << outside.y();
}
