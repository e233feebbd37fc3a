/*
 * Keeps the last Capacity rendered map images behind one mutex; get looks for an equal frame
 * first, calls render only on a miss, and puts the new bytes at the front.
 */
#include "RecentMapImages.h"

#include <cstring>

namespace {
// Every member must match exactly, the doubles bit for bit and the format by content, so nearly
// equal views are separate images.
bool sameFrame(const MapFrame& a, const MapFrame& b) {
    return a.style == b.style && a.centre.latitude == b.centre.latitude &&
           a.centre.longitude == b.centre.longitude && a.metresPerPixelX == b.metresPerPixelX &&
           a.metresPerPixelY == b.metresPerPixelY && a.width == b.width && a.height == b.height &&
           std::strcmp(a.format, b.format) == 0;
}
} // namespace

std::string RecentMapImages::get(const MapFrame& frame,
                                 const std::function<std::string()>& render) {
    if (std::optional<std::string> kept = find(frame))
        return *kept;
    // Rendered outside the lock: two threads may draw the same frame, never wait on each other.
    std::string bytes = render();
    const std::lock_guard<std::mutex> guard(lock);
    entries.push_front({frame, bytes});
    // Dropping from the back evicts the oldest insertion; a hit in find does not move its entry
    // forward.
    if (entries.size() > Capacity)
        entries.pop_back();
    return bytes;
}

std::optional<std::string> RecentMapImages::find(const MapFrame& frame) {
    const std::lock_guard<std::mutex> guard(lock);
    for (const Entry& entry : entries) {
        if (sameFrame(entry.frame, frame))
            return entry.bytes;
    }
    return std::nullopt;
}
