#pragma once

#include <atomic>

// Set at start-up and cleared by the first image delivered: until then a builder whose image
// file already exists uses it without a request.
inline std::atomic<bool> UseCachedMapImage{true};

// Deletes the data directory's files that match "*map??.??g" as the handheld matched it: a "?"
// just before the dot also matches nothing, so "map.png" and "map.jpg" go while "map.gif" (the
// satellite image) stays for the first fetch of the next run. Returns how many were deleted.
int DeleteCachedMaps();
