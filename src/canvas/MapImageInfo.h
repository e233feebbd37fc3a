#pragma once

#include <QString>

// The map image on screen: which file it came from, how large it is and how far its middle part
// (the client-sized view it was fetched for) lies from its edges.
struct MapImageInfo {
    QString fileName;
    int marginX = 0;
    int marginY = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};
