#pragma once

// The controls of the map page's template 135 and the texts they start with.
namespace CanvasControl {
enum Id {
    ZoomInButton = 1012,
    ZoomOutButton = 1013,
    AcquaintanceCount = 1014,
    DistanceText = 1015,
    Placeholder = 1016,
    SearchEdit = 1044,
    ZoomBar = 1077,
    Trackbar = 1079,
    ScalePicture = 1082,
    SearchButton = 1084,
    CancelButton = 1085,
    SearchCombo = 1139,
};

inline constexpr const char* ZoomInCaption = "+";
inline constexpr const char* ZoomOutCaption = "-";
inline constexpr const char* AcquaintanceCountText = "지인 10";
inline constexpr const char* DistanceTextText = "거리 0.25";
inline constexpr const char* SearchCaption = "검색";
inline constexpr const char* CancelCaption = "취소";
} // namespace CanvasControl
