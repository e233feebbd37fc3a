#pragma once

#include "PortalReply.h"
#include "SeoulData.h"

#include <map>
#include <mutex>

// "/thumb/ID.jpg": a small JPEG picture of a business, drawn once and kept.
class ThumbnailService {
public:
    explicit ThumbnailService(const SeoulData& data) : data(data) {}
    PortalReply answer(int businessId) const;

    static constexpr int Width = 80;
    static constexpr int Height = 60;

private:
    std::string draw(const Business& business) const;

    const SeoulData& data;
    mutable std::mutex lock;
    mutable std::map<int, std::string> drawn;
};
