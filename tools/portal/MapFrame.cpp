/*
 * Builds the frame of one map image from each provider's own query keys. Every helper checks that
 * its keys are present, derives the metres per pixel from a zoom, scale or box, and takes the
 * centre as WGS84 directly or converts it back from a plane system. read dispatches on the style
 * and then applies the same checks to every frame.
 */
#include "MapFrame.h"

#include <cmath>
#include <cstdio>

namespace {
bool sizeFits(int width, int height) {
    return width > 0 && height > 0 && width <= MapFrame::MaximumSide &&
           height <= MapFrame::MaximumSide;
}

bool planeCentre(const PlaneProjection& projection, PlaneProjection::System plane, double x,
                 double y, GeoPoint& centre) {
    return projection.convert(plane, PlaneProjection::Wgs, x, y, centre.longitude, centre.latitude);
}

// A box left, top, right, bottom in KTM metres, shown as 1000 x 1000 pixels.
std::optional<MapFrame> naver(const PortalQuery& query, const PlaneProjection& projection) {
    const auto left = query.number("left");
    const auto top = query.number("top");
    const auto right = query.number("right");
    const auto bottom = query.number("bottom");
    // Right must exceed left and top must exceed bottom. The box is always stretched to 1000 x
    // 1000 pixels, so a box 1000 metres across gives 1 metre per pixel.
    if (!left || !top || !right || !bottom || *right <= *left || *top <= *bottom)
        return std::nullopt;
    MapFrame frame{
        MapStyle::Naver, {}, (*right - *left) / 1000, (*top - *bottom) / 1000, 1000, 1000, "PNG"};
    // The centre is the middle of the box in KTM, converted to WGS84; a failed conversion rejects
    // the request.
    if (!planeCentre(projection, PlaneProjection::Ktm, (*left + *right) / 2, (*top + *bottom) / 2,
                     frame.centre))
        return std::nullopt;
    return frame;
}

// z = n + 3 for 2^n metres per 4 pixels: 2^(z - 1) metres per pixel.
std::optional<MapFrame> yahoo(const PortalQuery& query) {
    const auto z = query.integer("z");
    const auto lat = query.number("lat");
    const auto lon = query.number("lon");
    const auto width = query.integer("width");
    const auto height = query.integer("height");
    if (!z || !lat || !lon || !width || !height || *z < -10 || *z > 30)
        return std::nullopt;
    // z 1 gives 2^0 = 1 metre per pixel, and z 5 gives 16.
    const double metres = std::ldexp(1.0, int(*z) - 1);
    return MapFrame{MapStyle::Yahoo, {*lat, *lon}, metres, metres,
                    int(*width),     int(*height), "JPEG"};
}

// zoom = 15 - n: 2^(17 - zoom) metres per pixel; size "WxH"; always the satellite view as JPEG.
std::optional<MapFrame> google(const PortalQuery& query) {
    const auto zoom = query.integer("zoom");
    double lat = 0;
    double lon = 0;
    int width = 0;
    int height = 0;
    char end = 0;
    // sscanf returns 2 only when nothing follows the two numbers. A trailing character is read
    // into end and makes the count 3, so "37.5,127.0x" is rejected.
    if (!zoom || *zoom < -10 || *zoom > 30 ||
        std::sscanf(query.raw("center").c_str(), "%lf,%lf%c", &lat, &lon, &end) != 2 ||
        std::sscanf(query.raw("size").c_str(), "%dx%d%c", &width, &height, &end) != 2)
        return std::nullopt;
    // zoom 17 gives 1 metre per pixel, and zoom 15 gives 4.
    const double metres = std::ldexp(1.0, 17 - int(*zoom));
    return MapFrame{MapStyle::Google, {lat, lon}, metres, metres, width, height, "JPEG"};
}

// LEVEL = 9 - n: 2^(11 - LEVEL) metres per pixel around the TM point CX, CY.
std::optional<MapFrame> paran(const PortalQuery& query, const PlaneProjection& projection) {
    const auto x = query.number("CX");
    const auto y = query.number("CY");
    const auto width = query.integer("SW");
    const auto height = query.integer("SH");
    const auto level = query.integer("LEVEL");
    if (!x || !y || !width || !height || !level || *level < -20 || *level > 30)
        return std::nullopt;
    // LEVEL 11 gives 1 metre per pixel, and LEVEL 9 gives 4.
    const double metres = std::ldexp(1.0, 11 - int(*level));
    MapFrame frame{MapStyle::Paran, {}, metres, metres, int(*width), int(*height), "PNG"};
    if (!planeCentre(projection, PlaneProjection::Tm, *x, *y, frame.centre))
        return std::nullopt;
    return frame;
}

// SCALE = 10 s for 4 s metres per pixel around the point MX, MY in TM metres x 2.5.
std::optional<MapFrame> daum(const PortalQuery& query, const PlaneProjection& projection) {
    const auto scale = query.number("SCALE");
    const auto x = query.number("MX");
    const auto y = query.number("MY");
    const auto width = query.integer("IW");
    const auto height = query.integer("IH");
    if (!scale || !x || !y || !width || !height || *scale <= 0 || *scale > 1e6)
        return std::nullopt;
    // SCALE 25 gives 10 metres per pixel. MX and MY are divided by 2.5 before they are converted
    // from TM.
    const double metres = *scale * 0.4;
    MapFrame frame{MapStyle::Daum, {}, metres, metres, int(*width), int(*height), "PNG"};
    if (!planeCentre(projection, PlaneProjection::Tm, *x / 2.5, *y / 2.5, frame.centre))
        return std::nullopt;
    return frame;
}
} // namespace

std::optional<MapFrame> MapFrame::read(MapStyle style, const PortalQuery& query,
                                       const PlaneProjection& projection) {
    std::optional<MapFrame> frame;
    // A value outside the enum leaves frame empty, and the checks below reject it.
    switch (style) {
    case MapStyle::Naver:
        frame = naver(query, projection);
        break;
    case MapStyle::Yahoo:
        frame = yahoo(query);
        break;
    case MapStyle::Google:
        frame = google(query);
        break;
    case MapStyle::Paran:
        frame = paran(query, projection);
        break;
    case MapStyle::Daum:
        frame = daum(query, projection);
        break;
    }
    // Written so that NaN fails every test.
    if (!frame || !sizeFits(frame->width, frame->height) ||
        !(std::fabs(frame->centre.latitude) <= 85) ||
        !(std::fabs(frame->centre.longitude) <= 180) || !(frame->metresPerPixelX > 0) ||
        !(frame->metresPerPixelY > 0) ||
        !std::isfinite(frame->metresPerPixelX * frame->metresPerPixelY))
        return std::nullopt;
    // A frame reaching here has sides of 1..2048 pixels, a latitude within ±85 and a longitude
    // within ±180, and positive scales whose product is finite.
    return frame;
}
