/*
 * Holds the screen size and density in function-local statics, which default to 240x320 at the
 * density that makes the short side 53 mm. configure replaces both, and the millimetre width is
 * derived from them.
 */
#include "platform/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double MmPerInch = 25.4;

int handheldDensity(QSize screen) {
    const int shortSide = std::min(screen.width(), screen.height());
    // For a 240x320 screen: 240 * 25.4 / 53 = 115.02, so 115 dpi.
    return int(std::lround(shortSide * MmPerInch / ScreenMetrics::HandheldWidthMm));
}
} // namespace

void ScreenMetrics::configure(QSize screen, int dotsPerInch) {
    size() = screen;
    density() = dotsPerInch > 0 ? dotsPerInch : handheldDensity(screen);
}

QSize ScreenMetrics::screenSize() {
    return size();
}

int ScreenMetrics::dotsPerInch() {
    return density();
}

int ScreenMetrics::horizontalResolution() {
    return size().width();
}

int ScreenMetrics::horizontalSizeMm() {
    // For example 240 pixels at 115 dpi gives 240 * 25.4 / 115 = 53 mm.
    return int(std::lround(size().width() * MmPerInch / density()));
}

QSize& ScreenMetrics::size() {
    static QSize screen(240, 320);
    return screen;
}

int& ScreenMetrics::density() {
    static int dotsPerInch = handheldDensity(size());
    return dotsPerInch;
}
