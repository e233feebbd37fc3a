/*
 * Turns the canvas scale into each portal's zoom value and checks the three portals that have a
 * range limit. It then builds each portal's request URL and downloads the answer into the
 * provider's file in the data directory. ZoomStep underlies every zoom conversion. Each Request
 * function pairs a URL builder with downloadMapImage, which skips the download while
 * UseCachedMapImage is set and the file already exists.
 */
#include "map/MapRequests.h"

#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "map/MapCache.h"
#include "map/MapProvider.h"
#include "net/HttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <QFileInfo>
#include <cmath>

namespace {
constexpr int32_t MaxNaverLevel = 11;
constexpr int32_t MaxParanLevel = 11;
constexpr double MaxDaumScale = 2561.0;
constexpr int32_t GoogleImageSize = 640;
constexpr int32_t NaverImageSize = 1000;
// The satellite service's fixed key.
constexpr const char* GoogleKey = "STATIC_KEY_0";

QString portalUrl(const char* service, const QString& pathAndQuery) {
    return QStringLiteral("http://") + ServiceHosts::host(QLatin1String(service)) + pathAndQuery;
}

// Read at each request, so a changed factor applies to the next fetch.
int32_t imageFactor() {
    return AppSettings::Instance().imageFactor;
}

// The path is set before the cache test, so the caller gets it whether the file is reused or
// downloaded.
uint32_t downloadMapImage(uint32_t provider, const QString& url, QString* imagePath) {
    *imagePath = DataDirectory::filePath(mapImageFileName(provider));
    // The flag is only read here; the worker's report of the first image clears it, so only the
    // first fetch of a run can reuse an existing file.
    if (UseCachedMapImage && QFileInfo::exists(*imagePath))
        return HttpClient::Ok;
    return HttpClient::DownloadToFile(url, *imagePath, HttpClient::AnswerKind::MapImage);
}
} // namespace

int ZoomStep(float scale) {
    // log2 rounded half up: scale 8 gives floor(3 + 0.5) = 3, scale 3 gives floor(1.585 + 0.5) =
    // 2, and scale 0.5 gives floor(-1 + 0.5) = -1.
    return static_cast<int>(std::floor(std::log(static_cast<double>(scale)) / std::log(2.0) + 0.5));
}

int NaverLevel(float scale) {
    // Scale 1 gives level 3; scale 256 gives 11, the highest allowed; scale 512 gives 12, which is
    // out of range.
    return ZoomStep(scale) + 3;
}

int YahooZoom(float scale) {
    return ZoomStep(scale) + 3;
}

int GoogleZoom(float scale) {
    // Google's zoom runs the other way: scale 1 gives 15, scale 8 gives 12.
    return 15 - ZoomStep(scale);
}

int ParanLevel(float scale) {
    // Scale 1 gives level 9; scale 0.125 gives 9 + 3 = 12, above MaxParanLevel.
    return 9 - ZoomStep(scale);
}

float DaumScale(float scale) {
    // Scale 256 gives 2560, still allowed; scale 512 gives 5120, above MaxDaumScale.
    return scale * 10.0f;
}

// Yahoo, Google and unknown providers are never range-checked and always give 0.
uint32_t ZoomRangeMessage(uint32_t provider, float scale) {
    if (provider == Naver && NaverLevel(scale) > MaxNaverLevel)
        return MsgNaverZoomOutOfRange;
    if (provider == Paran && ParanLevel(scale) > MaxParanLevel)
        return MsgParanZoomOutOfRange;
    if (provider == Daum && DaumScale(scale) > MaxDaumScale)
        return MsgDaumZoomOutOfRange;
    return 0;
}

int32_t MapImageWidth(uint32_t provider, int32_t w, int32_t factor) {
    // Google always answers 640 square and Naver 1000 square; the others scale the view, so 240
    // wide with factor 2 gives 480.
    if (provider == Google)
        return GoogleImageSize;
    return provider == Naver ? NaverImageSize : w * factor;
}

int32_t MapImageHeight(uint32_t provider, int32_t h, int32_t factor) {
    // Each provider's image is square or scaled equally, so the width rule applied to h gives the
    // height.
    return MapImageWidth(provider, h, factor);
}

QString NaverMapUrl(float scale, double x, double y) {
    // Half the side of the square asked for, in KTM metres.
    const double half = static_cast<int32_t>(scale * 2000.0f);
    return portalUrl("naver",
                     QString::asprintf("/?left=%f&top=%f&right=%f&bottom=%f&lvl=%d", x - half,
                                       y + half, x + half, y - half, NaverLevel(scale)));
}

QString YahooMapUrl(float scale, double latitude, double longitude, int32_t imageWidth,
                    int32_t imageHeight) {
    return portalUrl("yahoo", QString::asprintf("/CustIMG/getCustImg2.php?z=%d&t=YAHOO_MAP&lat=%f"
                                                "&lon=%f&ftype=oct&width=%d&height=%d",
                                                YahooZoom(scale), latitude, longitude, imageWidth,
                                                imageHeight));
}

QString GoogleMapUrl(float scale, double latitude, double longitude) {
    return portalUrl("google", QString::asprintf("/staticmap?center=%f,%f&zoom=%d&size=%dx%d"
                                                 "&maptype=satellite&key=%s&format=jpg",
                                                 latitude, longitude, GoogleZoom(scale),
                                                 GoogleImageSize, GoogleImageSize, GoogleKey));
}

QString ParanMapUrl(float scale, double x, double y, int32_t imageWidth, int32_t imageHeight) {
    // The centre is truncated to whole metres for the CX and CY parameters.
    return portalUrl("paran",
                     QString::asprintf("/servlet/gisservice.mapdown?CX=%d&CY=%d&SW=%d&SH=%d"
                                       "&LEVEL=%d",
                                       static_cast<int32_t>(x), static_cast<int32_t>(y), imageWidth,
                                       imageHeight, ParanLevel(scale)));
}

QString DaumMapUrl(float scale, double x, double y, int32_t imageWidth, int32_t imageHeight) {
    // The TM coordinates are multiplied by 2.5 and truncated, so x = 200000.4 is sent as 500001.
    // The scale is sent as DaumScale, ten times the canvas scale.
    return portalUrl(
        "daum", QString::asprintf("/map/etc/saveMap.jsp?SCALE=%f&MX=%ld&MY=%ld&S=0"
                                  "&IW=%d&IH=%d&LANG=0&IMGOFFSET=0,25",
                                  static_cast<double>(DaumScale(scale)), static_cast<long>(x * 2.5),
                                  static_cast<long>(y * 2.5), imageWidth, imageHeight));
}

uint32_t RequestNaverMap(float scale, double x, double y, int32_t /*w*/, int32_t /*h*/,
                         QString* imagePath) {
    // Naver and Google ignore the view size because their images have a fixed size.
    return downloadMapImage(Naver, NaverMapUrl(scale, x, y), imagePath);
}

uint32_t RequestYahooMap(float scale, double latitude, double longitude, int32_t w, int32_t h,
                         QString* imagePath) {
    const int32_t f = imageFactor();
    return downloadMapImage(Yahoo, YahooMapUrl(scale, latitude, longitude, w * f, h * f),
                            imagePath);
}

uint32_t RequestGoogleMap(float scale, double latitude, double longitude, int32_t /*w*/,
                          int32_t /*h*/, QString* imagePath) {
    return downloadMapImage(Google, GoogleMapUrl(scale, latitude, longitude), imagePath);
}

uint32_t RequestParanMap(float scale, double x, double y, int32_t w, int32_t h,
                         QString* imagePath) {
    const int32_t f = imageFactor();
    return downloadMapImage(Paran, ParanMapUrl(scale, x, y, w * f, h * f), imagePath);
}

uint32_t RequestDaumMap(float scale, double x, double y, int32_t w, int32_t h, QString* imagePath) {
    const int32_t f = imageFactor();
    return downloadMapImage(Daum, DaumMapUrl(scale, x, y, w * f, h * f), imagePath);
}
