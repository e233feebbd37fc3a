#pragma once

#include <QString>
#include <cstdint>

// The five web map portals, as stored in the settings' provider field (Yahoo by default).
enum MapProvider : uint32_t {
    Naver = 1,
    Yahoo = 2,
    Google = 3,
    Paran = 4,
    Daum = 5,
};

// The file in the data directory that holds the provider's image: "map.png", "map.jpg" or
// "map.gif"; empty for a value outside 1..5.
QString mapImageFileName(uint32_t provider);
