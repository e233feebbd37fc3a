#pragma once

#include <cstdint>

// The program's private window messages (sent with sendMessage) and the page timer id.
enum PrivateMessage : uint32_t {
    MsgAccepted = 0x464,
    MsgClosePage = 0x465,
    MsgStartGpsTracking = 0x466,
    MsgStopGpsTracking = 0x467,
    MsgMapImageReady = 0x4C8,
    MsgMapFetchFailed = 0x4C9,
    MsgMapOutOfMemory = 0x4CA,
    MsgNaverZoomOutOfRange = 0x4CB,
    MsgParanZoomOutOfRange = 0x4CC,
    MsgDaumZoomOutOfRange = 0x4CD,
    MsgThumbnailReady = 0x4D2,
    MsgThumbnailFailed = 0x4D3,
    MsgSyncStart = 0x52C,
    MsgSyncShowMap = 0x52D,
    MsgSyncCancelled = 0x52E,
    MsgContactSynced = 0x52F,
    MsgSyncCompleted = 0x530,
    MsgShowContactCard = 0x531,
    MsgShowPoiDetail = 0x532,
    MsgPopupThumbnailReady = 0x591,
    // Ours: show the map page centred on a place; wParam points to its ReferencePoint.
    MsgShowPlace = 0x533,
};

inline constexpr int PageTimerId = 1518;
