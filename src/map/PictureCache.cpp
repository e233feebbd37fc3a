/*
 * Decodes program pictures from the resources once per combination of id, density and key colour.
 * Each result is kept in a static map for the program's life, and callers get references to it.
 * High density prefers the @2x file when one exists, and a key colour makes its exact pixels
 * transparent after decoding. One mutex covers both the lookup and the decode.
 */
#include "map/PictureCache.h"

#include "app/ProgramResources.h"

#include <QFile>
#include <QMutex>
#include <map>
#include <optional>
#include <tuple>

namespace {
using Key = std::tuple<int, PictureCache::Density, std::optional<QRgb>>;

QImage decode(int id, PictureCache::Density density) {
    ProgramResources::load();
    const QString large = QStringLiteral(":/pictures/%1@2x.png").arg(id);
    // Without an @2x file, high density falls back to the normal picture.
    const bool useLarge = density == PictureCache::Density::High && QFile::exists(large);
    QImage image(useLarge ? large : QStringLiteral(":/pictures/%1.png").arg(id));
    // Qt reads "@2x" as a device pixel ratio of 2 and would draw the picture at half its size;
    // the program draws in device pixels.
    image.setDevicePixelRatio(1.0);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage withoutKey(QImage image, QRgb key) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // An opaque pixel keeps its value under premultiplication, so the opaque key colour is
            // compared as given.
            if (line[x] == key)
                line[x] = 0; // transparent, premultiplied
        }
    }
    return image;
}

const QImage& cached(const Key& key) {
    static QMutex mutex;
    static std::map<Key, QImage> images; // never erased: references stay valid
    const QMutexLocker lock(&mutex);
    auto found = images.find(key);
    if (found == images.end()) {
        const auto& [id, density, colour] = key;
        // A null image is cached as well, so a missing picture is not looked for again.
        QImage image = decode(id, density);
        if (colour && !image.isNull())
            image = withoutKey(std::move(image), *colour);
        found = images.emplace(key, std::move(image)).first;
    }
    return found->second;
}
} // namespace

const QImage& PictureCache::png(int id, Density density) {
    return cached({id, density, std::nullopt});
}

const QImage& PictureCache::keyed(int id, QRgb key, Density density) {
    return cached({id, density, key});
}
