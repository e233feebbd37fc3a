#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class DirectoryStore;

// A rectangle of positions in degrees, south-west to north-east corner.
struct GeoBox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
};

// Every acquaintance of the directory with its position, read at once and indexed by position,
// so that the map finds the few inside its image without looking at the others.
class AcquaintanceIndex {
public:
    struct Entry {
        int32_t id = 0;
        QString name;
        QString address;
        double latitude = 0;
        double longitude = 0;

        // A coordinate of exactly 0 is the directory's "not placed".
        bool hasPosition() const { return latitude != 0 && longitude != 0; }
    };

    // Reads every row of the directory; false, leaving the index as it was, when that fails.
    bool load(DirectoryStore& directory);
    void assign(std::vector<Entry> entries);

    const std::vector<Entry>& entries() const { return all; }
    // Changes whenever the entries are replaced, so that derived tables know to follow.
    uint64_t revision() const { return changes; }
    // Appends to found the positions in entries() of the placed acquaintances inside the box.
    void collectInside(const GeoBox& box, std::vector<int>& found) const;

private:
    struct Cell {
        int64_t key;
        int entry;
        bool operator<(const Cell& other) const { return key < other.key; }
    };

    static int64_t rowOf(double latitude);
    static int64_t columnOf(double longitude);
    static int64_t keyOf(int64_t row, int64_t column);
    void buildCells();

    std::vector<Entry> all;
    std::vector<Cell> cells; // placed entries sorted by their cell, row by row
    int64_t firstRow = 0;
    int64_t lastRow = -1;
    uint64_t changes = 0;
};
