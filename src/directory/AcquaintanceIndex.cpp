/*
 * Reads the directory's places into entries and puts each placed one into a grid cell of 0.005
 * degrees. The cells are sorted by a key laid out row by row. A box query walks only the rows that
 * are inside both the box and the data. In each row it binary-searches to the west column, scans
 * to the east column and checks the exact bounds.
 */
#include "directory/AcquaintanceIndex.h"

#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"

#include <algorithm>
#include <cmath>

namespace {
// About 500 m: a map image at street level spans a few cells, one of the whole city a few
// hundred.
constexpr double CellDegrees = 0.005;
// A key of row times 2^32 plus column keeps each row's keys together and in column order. Columns
// stay within ±36000. For example, latitude 37.5 and longitude 127.0 give row 7500, column 25400
// and the key 7500·2^32 + 25400.
constexpr int64_t ColumnSpan = int64_t(1) << 32;

bool parseRow(const QString& row, AcquaintanceIndex::Entry* entry) {
    const QStringList values = row.split(QLatin1Char(';'));
    // A row is read as id, latitude, longitude, hex name and hex address separated by ';'. A row
    // with fewer than five fields is dropped.
    if (values.size() < 5)
        return false;
    bool idOk = false;
    entry->id = values[0].toInt(&idOk);
    entry->latitude = values[1].toDouble();
    entry->longitude = values[2].toDouble();
    entry->name = DirectoryStatements::fromHex(values[3]);
    entry->address = DirectoryStatements::fromHex(values[4]);
    // Only the id is checked. A coordinate that does not parse becomes 0, and hasPosition treats 0
    // as not placed.
    return idOk;
}
} // namespace

bool AcquaintanceIndex::load(DirectoryStore& directory) {
    const DirectoryStore::Result result = directory.execute(DirectoryStatements::selectPlaces());
    if (result.status != 0)
        return false;
    std::vector<Entry> read;
    read.reserve(static_cast<size_t>(result.rows.size()));
    for (const QString& row : result.rows) {
        Entry entry;
        if (parseRow(row, &entry))
            read.push_back(std::move(entry));
    }
    assign(std::move(read));
    return true;
}

void AcquaintanceIndex::assign(std::vector<Entry> entries) {
    all = std::move(entries);
    buildCells();
    ++changes;
}

int64_t AcquaintanceIndex::rowOf(double latitude) {
    // The floor puts a latitude of -0.001 in row -1 and 0.001 in row 0, so negative positions get
    // their own cells.
    return static_cast<int64_t>(std::floor(latitude / CellDegrees));
}

int64_t AcquaintanceIndex::columnOf(double longitude) {
    return static_cast<int64_t>(std::floor(longitude / CellDegrees));
}

int64_t AcquaintanceIndex::keyOf(int64_t row, int64_t column) {
    return row * ColumnSpan + column;
}

void AcquaintanceIndex::buildCells() {
    cells.clear();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (all[i].hasPosition())
            cells.push_back({keyOf(rowOf(all[i].latitude), columnOf(all[i].longitude)), i});
    }
    std::sort(cells.begin(), cells.end());
    // Keys sort by row first, so the front and back cells give the lowest and highest rows in use.
    // With no cells, 0 and -1 make the query loop run zero times.
    firstRow = cells.empty() ? 0 : rowOf(all[cells.front().entry].latitude);
    lastRow = cells.empty() ? -1 : rowOf(all[cells.back().entry].latitude);
}

void AcquaintanceIndex::collectInside(const GeoBox& box, std::vector<int>& found) const {
    // Only the rows that hold anyone, however far the box reaches.
    const int64_t fromRow = std::max(firstRow, rowOf(box.south));
    const int64_t toRow = std::min(lastRow, rowOf(box.north));
    const int64_t fromColumn = columnOf(box.west);
    const int64_t toColumn = columnOf(box.east);
    for (int64_t row = fromRow; row <= toRow; ++row) {
        auto cell = std::lower_bound(cells.begin(), cells.end(), Cell{keyOf(row, fromColumn), 0});
        const int64_t end = keyOf(row, toColumn);
        for (; cell != cells.end() && cell->key <= end; ++cell) {
            const Entry& entry = all[cell->entry];
            if (entry.latitude >= box.south && entry.latitude <= box.north &&
                entry.longitude >= box.west && entry.longitude <= box.east)
                found.push_back(cell->entry);
        }
    }
}
