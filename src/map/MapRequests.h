#pragma once

#include <QString>
#include <cstdint>

// How each portal is asked for an image centred on the map centre at the canvas's scale s
// (2^(13 - level)). The zoom step n is log2(s) rounded half up; each portal turns it into its
// own level. Coordinates: Naver takes KTM metres, Paran and Daum TM metres, Yahoo and Google
// WGS84 degrees. w and h are the view size; portals that take a pixel size get f times more.

int ZoomStep(float scale);
int NaverLevel(float scale);
int YahooZoom(float scale);
int GoogleZoom(float scale);
int ParanLevel(float scale);
float DaumScale(float scale);

// The range message (0x4CB Naver, 0x4CC Paran, 0x4CD Daum) when the scale is outside the
// provider's range, else 0.
uint32_t ZoomRangeMessage(uint32_t provider, float scale);

// The image size the provider delivers for a view of w x h and image factor f.
int32_t MapImageWidth(uint32_t provider, int32_t w, int32_t factor);
int32_t MapImageHeight(uint32_t provider, int32_t h, int32_t factor);

// Request URLs; imageWidth and imageHeight are the sizes asked for (f·w, f·h).
QString NaverMapUrl(float scale, double x, double y);
QString YahooMapUrl(float scale, double latitude, double longitude, int32_t imageWidth,
                    int32_t imageHeight);
QString GoogleMapUrl(float scale, double latitude, double longitude);
QString ParanMapUrl(float scale, double x, double y, int32_t imageWidth, int32_t imageHeight);
QString DaumMapUrl(float scale, double x, double y, int32_t imageWidth, int32_t imageHeight);

// The builders: each sets imagePath to its file in the data directory and returns the result of
// the download, or 0 when the cached image may be used and exists. The factor is the settings'.
uint32_t RequestNaverMap(float scale, double x, double y, int32_t w, int32_t h, QString* imagePath);
uint32_t RequestYahooMap(float scale, double latitude, double longitude, int32_t w, int32_t h,
                         QString* imagePath);
uint32_t RequestGoogleMap(float scale, double latitude, double longitude, int32_t w, int32_t h,
                          QString* imagePath);
uint32_t RequestParanMap(float scale, double x, double y, int32_t w, int32_t h, QString* imagePath);
uint32_t RequestDaumMap(float scale, double x, double y, int32_t w, int32_t h, QString* imagePath);
