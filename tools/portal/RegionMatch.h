#pragma once

#include "SeoulData.h"

// How a blank-free Korean address or search text begins: an optional city, then an optional
// district, then an optional neighbourhood of it; the rest follows.
struct RegionMatch {
    bool cityNamed = false;
    const Region* district = nullptr;
    const Region* neighbourhood = nullptr;
    QString rest;

    static RegionMatch read(const SeoulData& data, const QString& text);
    // The most specific region named, or null.
    const Region* region() const { return neighbourhood ? neighbourhood : district; }
};
