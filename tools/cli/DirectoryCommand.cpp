/*
 * Prints every row of the Directory table, ordered by ID, under a semicolon-separated header; it
 * takes no arguments.
 */
#include "directory/DirectoryStore.h"

#include <QStringList>
#include <cstdio>

int runDirectory(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: orvina-cli directory\n");
        return 2;
    }
    // The store is a shared instance, and it must open before execute is called.
    DirectoryStore& store = DirectoryStore::Instance();
    if (!store.open()) {
        std::fprintf(stderr, "orvina-cli: cannot open the directory database\n");
        return 1;
    }
    const DirectoryStore::Result result = store.execute(QStringLiteral(
        "select ID, Name, Address, Latitude, Longitude, FLAG, Sync from Directory order by ID"));
    // A non-zero status is printed as the SQLite result code.
    if (result.status != 0) {
        std::fprintf(stderr, "orvina-cli: reading the directory failed (SQLite %d)\n",
                     result.status);
        return 1;
    }
    std::printf("ID;Name;Address;Latitude;Longitude;FLAG;Sync;\n");
    // Each row string is printed exactly as execute returned it, one per line.
    for (const QString& row : result.rows)
        std::printf("%s\n", qPrintable(row));
    return 0;
}
