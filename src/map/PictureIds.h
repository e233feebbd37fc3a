#pragma once

#include <QRgb>
#include <array>

// The program's artwork: resources/pictures/ID.png, with a twice-as-large ID@2x.png for
// high-density screens. PNG pictures carry their own alpha; bitmaps are opaque and drawn with a
// key colour left out.
namespace PictureId {
inline constexpr int ZoomIn = 222;             // 80 x 80
inline constexpr int ZoomOut = 223;            // 80 x 80
inline constexpr int PreviousResult = 232;     // 80 x 80, single left arrow
inline constexpr int NextResult = 233;         // 80 x 80, single right arrow
inline constexpr int NextPage = 239;           // 80 x 80, double right arrow
inline constexpr int PreviousPage = 240;       // 80 x 80, double left arrow
inline constexpr int ResultMarker = 236;       // 64 x 64 red pin, tip on the picture's centre
inline constexpr int SelectedMarker = 237;     // 64 x 64 cyan pin, tip on the picture's centre
inline constexpr int Telephone = 238;          // 32 x 32
inline constexpr int BusinessBadge = 241;      // 65 x 37, heads the business card
inline constexpr int AcquaintanceMarker = 250; // 64 x 64 round badge centred on the position

// Bitmaps drawn with a key colour.
inline constexpr int EmptyStar = 224; // 18 x 18, black key
inline constexpr int FullStar = 225;  // 18 x 18, black key
inline constexpr int ThereSign = 242; // 65 x 37, black key

// Opaque bitmaps.
inline constexpr int PhotoPlaceholder = 217;  // 50 x 50
inline constexpr int ListRowBackground = 220; // 180 x 60
inline constexpr int ListRowSelected = 221;   // 180 x 60
} // namespace PictureId

// Key colours of the bitmaps: pixels of exactly this colour are left out when drawn.
namespace PictureKey {
inline constexpr QRgb Magenta = 0xFFFF00FF; // scale bars
inline constexpr QRgb Black = 0xFF000000;   // stars and the sign
} // namespace PictureKey

// Scale-bar bitmap per zoom level 0..15 (64 x 20, magenta key); the text on each is the distance
// its 64 pixels cover at that level.
inline constexpr std::array<int, 16> ScaleBarPictureIds{197, 196, 195, 194, 193, 192, 191, 190,
                                                        188, 189, 183, 182, 187, 186, 185, 184};
