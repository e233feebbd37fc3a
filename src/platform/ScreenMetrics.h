#pragma once

#include <QSize>

// The handheld's screen as the device capabilities describe it: its size in pixels and its
// physical width. A desktop shows the handheld's screen in a window of that size.
class ScreenMetrics {
public:
    // The physical width of the short side of a typical handheld screen.
    static constexpr int HandheldWidthMm = 53;

    // dotsPerInch 0 takes the density at which the short side is HandheldWidthMm wide.
    static void configure(QSize screen, int dotsPerInch = 0);

    static QSize screenSize();
    static int dotsPerInch();
    // Horizontal resolution in pixels and horizontal size in millimetres.
    static int horizontalResolution();
    static int horizontalSizeMm();

private:
    static QSize& size();
    static int& density();
};
