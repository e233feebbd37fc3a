/*
 * Converts between geographic positions, map-image pixels and client pixels, and tracks how far
 * the view has been panned. GeoToClient places a position around the client centre at 4·s metres
 * per pixel. geoToImage shifts that result so the client centre falls on the image centre.
 * imageToClient goes back from image pixels and subtracts the pan. commitOutstandingPanOffset
 * moves the shared centre only by the part of the pan not yet committed; takeImage and
 * resetPanOffset restart that count.
 */
#include "canvas/CanvasView.h"

#include "map/Geodesy.h"

#include <cmath>

CanvasView::CanvasView(MapViewState& mapView) : mapView(mapView) {}

QPoint CanvasView::clientCentre() const {
    // Left is added twice so the sum is left + right, with right outside the client: a 480×800
    // client at the origin gives (240, 400).
    return {(client.left() + client.left() + client.width()) / 2,
            (client.top() + client.top() + client.height()) / 2};
}

QPoint CanvasView::geoToImage(double longitude, double latitude) const {
    const QPoint onClient = GeoToClient(currentScale(), longitude, latitude);
    const QPoint centre = clientCentre();
    return {onClient.x() + imageInfo.imageWidth / 2 - centre.x(),
            onClient.y() + imageInfo.imageHeight / 2 - centre.y()};
}

QPoint CanvasView::imageToClient(QPoint image) const {
    // Subtracts half the image's overhang, then the pan: image x 480 of a 960-wide image on a
    // 480-wide client gives 240, or 230 after a pan of 10.
    return {image.x() - (imageInfo.imageWidth - client.width()) / 2 - panOffsetX,
            image.y() - (imageInfo.imageHeight - client.height()) / 2 - panOffsetY};
}

void CanvasView::setClientSize(int w, int h) {
    client = QRect(0, 0, w, h);
    uiScale = isWideClient() ? 4 : 2;
}

QPoint CanvasView::GeoToClient(float s, double longitude, double latitude) const {
    // At s = 2 one pixel covers 8 metres, so a point 800 m east lands 100 pixels right of the
    // centre.
    const double k = 1.0 / (4.0 * double(s));
    const int dx = int(k * EastWestDistance(latitude, mapView.centreLongitude, longitude));
    const int dy = int(k * NorthSouthDistance(mapView.centreLatitude, latitude));
    const QPoint centre = clientCentre();
    // The side is chosen by comparing coordinates: east moves right, and north moves up because
    // client y grows downward.
    const int x = mapView.centreLongitude - longitude < 0 ? centre.x() + dx : centre.x() - dx;
    const int y = mapView.centreLatitude - latitude < 0 ? centre.y() - dy : centre.y() + dy;
    return {x, y};
}

void CanvasView::ClientToGeo(float v, int x, int y, double* longitude, double* latitude) const {
    // Metres per pixel is 2^(v−1) here, so v = 4 gives 8.
    const double metresPerPixel = std::pow(2.0, double(v) - 1.0);
    const QPoint centre = clientCentre();
    *longitude = OffsetLongitude(mapView.centreLatitude, mapView.centreLongitude,
                                 (x - centre.x()) * metresPerPixel);
    *latitude = OffsetLatitude(mapView.centreLatitude, (centre.y() - y) * metresPerPixel);
}

void CanvasView::CommitPanOffset(float s, int ox, int oy) {
    const double metresPerPixel = 4.0 * double(s);
    mapView.centreLongitude =
        OffsetLongitude(mapView.centreLatitude, mapView.centreLongitude, ox * metresPerPixel);
    // A positive oy moves the centre south, matching GeoToClient's downward y.
    mapView.centreLatitude = OffsetLatitude(mapView.centreLatitude, -oy * metresPerPixel);
    if (mapView.centreLongitude > 180.0)
        mapView.centreLongitude -= 360.0;
    else if (mapView.centreLongitude < -180.0)
        mapView.centreLongitude += 360.0;
}

void CanvasView::commitOutstandingPanOffset() {
    const int ox = panOffsetX - committedPanX;
    const int oy = panOffsetY - committedPanY;
    if (ox == 0 && oy == 0)
        return;
    // The scale of the image the offset was measured on is used; before any image, when imageScale
    // is 0, the current level's scale is used.
    CommitPanOffset(imageScale > 0 ? imageScale : currentScale(), ox, oy);
    committedPanX = panOffsetX;
    committedPanY = panOffsetY;
}

void CanvasView::resetPanOffset() {
    panOffsetX = panOffsetY = 0;
    committedPanX = committedPanY = 0;
}

void CanvasView::takeImage(const MapImageInfo& info, float scale, double latitude,
                           double longitude) {
    imageInfo = info;
    imageScale = scale;
    imageCentreLatitude = latitude;
    imageCentreLongitude = longitude;
    // Only the committed part is cleared; the pan offset itself stays until resetPanOffset.
    committedPanX = committedPanY = 0;
}

void CanvasView::returnToImageCentre() {
    // With no image yet, the centre stays where it is; the offset is reset either way.
    if (imageScale > 0) {
        mapView.centreLatitude = imageCentreLatitude;
        mapView.centreLongitude = imageCentreLongitude;
    }
    resetPanOffset();
}
