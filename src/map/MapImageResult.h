#pragma once

#include <QString>
#include <cstdint>

// What a map fetch hands to the canvas: one program-wide record, pointed to by the first
// parameter of the result messages and valid while the canvas handles them.
struct MapImageResult {
    static constexpr uint32_t ImageReady = 4;

    uint32_t tag = 0;
    uint32_t status = 0;
    QString imagePath;
    // Where the view's top-left corner lies in the image, in image pixels.
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    // 1 for the first image delivered since the program started.
    int32_t firstImage = 0;

    static MapImageResult& Instance();
};
