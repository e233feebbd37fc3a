#pragma once

#include "MapFrame.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// The last few map images answered, by frame: the same view asked again (back to a provider or a
// zoom level, a refresh that found no change) is answered without drawing and encoding it anew.
// Safe to use from the server's threads at once.
class RecentMapImages {
public:
    static constexpr size_t Capacity = 8;

    // The bytes of the frame, rendered by render when they are not kept.
    std::string get(const MapFrame& frame, const std::function<std::string()>& render);

private:
    struct Entry {
        MapFrame frame;
        std::string bytes;
    };

    std::optional<std::string> find(const MapFrame& frame);

    std::mutex lock;
    std::deque<Entry> entries; // most recent first
};
