#include "map/ImageDecoding.h"

#include "support/TestHome.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
QByteArray encoded(const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

TEST(ImageDecoding, LoadsByContentWhateverTheName) {
    TestHome home;
    // The satellite answer is a JPEG kept as "map.gif".
    for (const auto& [name, format] :
         {std::pair{"map.gif", "JPG"}, std::pair{"map.png", "PNG"}, std::pair{"map.jpg", "JPG"}}) {
        home.write(QLatin1String(name), encoded(format));
        const QImage image = LoadImageFileBitmap(home.filePath(QLatin1String(name)));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(40, 30));
        EXPECT_GT(qRed(image.pixel(20, 15)), 150);
    }
}

TEST(ImageDecoding, MissingOrBrokenFileGivesNoImage) {
    TestHome home;
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.png"))).isNull());
    home.write(QStringLiteral("map.png"), encoded("PNG").left(60));
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.png"))).isNull());
    home.write(QStringLiteral("map.jpg"), "<html>404</html>");
    EXPECT_TRUE(LoadImageFileBitmap(home.filePath(QStringLiteral("map.jpg"))).isNull());
}
