#include "map/MapImageResult.h"

// A function-local static, created on first call: one record shared by every fetch.
MapImageResult& MapImageResult::Instance() {
    static MapImageResult result;
    return result;
}
