/*
 * Checks the bundled artwork through PictureCache: each id's pixel size at normal and high
 * density, and that repeated calls return the same cached image. It also checks that colour-keyed
 * pictures turn into fully transparent or fully opaque pixels, where the marker pins are solid,
 * and that an unknown id yields a null image. allPictures holds the expected size and optional key
 * of every picture, and keyedPictures is its keyed subset. Both feed parameterised suites named by
 * id.
 */
#include "map/PictureCache.h"

#include "map/PictureIds.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

namespace {
using Density = PictureCache::Density;

// Holds the expected pixel size at normal density, plus the key colour when the picture is drawn
// keyed; an empty key means the picture is only used as a plain PNG.
struct Picture {
    int id;
    QSize size;
    std::optional<QRgb> key;
};

std::vector<Picture> allPictures() {
    std::vector<Picture> pictures{
        {PictureId::ZoomIn, {80, 80}, {}},
        {PictureId::ZoomOut, {80, 80}, {}},
        {PictureId::PreviousResult, {80, 80}, {}},
        {PictureId::NextResult, {80, 80}, {}},
        {PictureId::NextPage, {80, 80}, {}},
        {PictureId::PreviousPage, {80, 80}, {}},
        {PictureId::ResultMarker, {64, 64}, {}},
        {PictureId::SelectedMarker, {64, 64}, {}},
        {PictureId::Telephone, {32, 32}, {}},
        {PictureId::BusinessBadge, {65, 37}, {}},
        {PictureId::AcquaintanceMarker, {64, 64}, {}},
        {PictureId::EmptyStar, {18, 18}, PictureKey::Black},
        {PictureId::FullStar, {18, 18}, PictureKey::Black},
        {PictureId::ThereSign, {65, 37}, PictureKey::Black},
        {PictureId::PhotoPlaceholder, {50, 50}, {}},
        {PictureId::ListRowBackground, {180, 60}, {}},
        {PictureId::ListRowSelected, {180, 60}, {}},
    };
    // Every scale-bar picture shares one size and the magenta key, so they are added by a loop
    // instead of listed.
    for (int id : ScaleBarPictureIds)
        pictures.push_back({id, {64, 20}, PictureKey::Magenta});
    return pictures;
}

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

std::vector<Picture> keyedPictures() {
    std::vector<Picture> keyed;
    for (const Picture& picture : allPictures()) {
        if (picture.key)
            keyed.push_back(picture);
    }
    return keyed;
}

// The id becomes the test name, so each id may appear only once in a suite, since gtest rejects
// duplicate parameter names.
std::string pictureName(const testing::TestParamInfo<Picture>& info) {
    return std::to_string(info.param.id);
}

class EveryPicture : public testing::TestWithParam<Picture> {};
class KeyedBitmap : public testing::TestWithParam<Picture> {};
} // namespace

TEST_P(EveryPicture, HasItsSizeAndTwiceThatForDenseScreens) {
    const Picture& picture = GetParam();
    const QImage& normal = PictureCache::png(picture.id);
    // High density must double each dimension, so 80×80 becomes 160×160.
    const QImage& large = PictureCache::png(picture.id, Density::High);
    EXPECT_EQ(normal.size(), picture.size);
    EXPECT_EQ(large.size(), picture.size * 2);
    // A device-independent size equal to the pixel size means a device pixel ratio of 1, so the
    // large image is not scaled back down when drawn.
    EXPECT_EQ(large.deviceIndependentSize(), QSizeF(picture.size * 2)) << "drawn at full size";
    // Decoded once: the same image every time.
    EXPECT_EQ(&PictureCache::png(picture.id), &normal);
    // The pixel buffer is the same too, not just the object.
    EXPECT_EQ(PictureCache::png(picture.id).constBits(), normal.constBits());
}

TEST_P(KeyedBitmap, IsExactlyKeyOrOpaque) {
    // Any pixel near the key but not equal to it would show as a coloured fringe.
    const Picture& picture = GetParam();
    // Both densities are checked, because each has its own raw and keyed image.
    for (Density density : {Density::Normal, Density::High}) {
        const QImage& raw = PictureCache::png(picture.id, density);
        // The key must appear exactly in the artwork's top-left pixel.
        EXPECT_EQ(raw.pixel(0, 0), *picture.key) << "the corner is the key";
        const QImage& keyed = PictureCache::keyed(picture.id, *picture.key, density);
        int transparent = 0;
        for (int y = 0; y < keyed.height(); ++y) {
            for (int x = 0; x < keyed.width(); ++x) {
                const int alpha = alphaAt(keyed, x, y);
                // Any partial alpha fails at once and names the pixel.
                ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
                transparent += alpha == 0;
            }
        }
        EXPECT_GT(transparent, 0);
        // At least one pixel must be keyed out, but fewer than three quarters of the area. For an
        // 18×18 star that means below 243 of 324 pixels, so a wrong key that blanks nearly
        // everything still fails.
        EXPECT_LT(transparent, keyed.width() * keyed.height() * 3 / 4);
        // A second call with the same id, key and density returns the cached keyed image.
        EXPECT_EQ(&PictureCache::keyed(picture.id, *picture.key, density), &keyed);
    }
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryPicture, testing::ValuesIn(allPictures()), pictureName);
INSTANTIATE_TEST_SUITE_P(Artwork, KeyedBitmap, testing::ValuesIn(keyedPictures()), pictureName);

TEST(PictureCache, PinTipsPointAtTheCentre) {
    // The canvas centres a marker's picture on the result; the head is the upper half, where a
    // tap selects it.
    for (int id : {PictureId::ResultMarker, PictureId::SelectedMarker}) {
        // Each 64×64 pin is solid at rows 10 and 29 of the centre column, nearly clear at row 36
        // and clear at row 50. Its tip therefore lies between rows 29 and 36, around the centre
        // row 32, and the lower half is empty.
        const QImage& pin = PictureCache::png(id);
        EXPECT_EQ(alphaAt(pin, 32, 29), 255) << id;
        EXPECT_EQ(alphaAt(pin, 32, 10), 255) << id;
        EXPECT_LT(alphaAt(pin, 32, 36), 40) << id;
        EXPECT_EQ(alphaAt(pin, 32, 50), 0) << id;
    }
    // Unlike the pins, the acquaintance marker is solid on the centre column at rows 12, 32 and
    // 52, both above and below the centre.
    const QImage& person = PictureCache::png(PictureId::AcquaintanceMarker);
    EXPECT_EQ(alphaAt(person, 32, 32), 255);
    EXPECT_EQ(alphaAt(person, 32, 12), 255);
    EXPECT_EQ(alphaAt(person, 32, 52), 255);
}

TEST(PictureCache, UnknownPictureIsNull) {
    // 9999 is no picture id, and both png and keyed return a null image for it instead of failing.
    EXPECT_TRUE(PictureCache::png(9999).isNull());
    EXPECT_TRUE(PictureCache::keyed(9999, PictureKey::Black).isNull());
}
