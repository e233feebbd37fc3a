#pragma once

#include <QString>
#include <cstdint>

// Every SQL text the program runs on the Directory table. Text values are put between single
// quotes with each single quote doubled.
namespace DirectoryStatements {
QString quoted(const QString& value);

QString clearSync();
QString selectByNameAndAddress(const QString& name, const QString& address);
QString markSynced(const QString& id);
QString insertSynced(const QString& id, const QString& name, const QString& address,
                     const QString& latitude, const QString& longitude);
QString deleteUnsynced();
QString insertSaved(int32_t id, const QString& name, const QString& address,
                    const QString& latitude, const QString& longitude);
QString selectById(int32_t id);
// Every acquaintance with its position; the texts hex-encoded UTF-8, so that a ";" in them
// cannot shift the columns of the row text.
QString selectPlaces();
// A text selected with hex().
QString fromHex(const QString& hexValue);

// The side table of contacts a pass could not place, and why (UnplacedContacts).
QString clearUnplacedSeen();
QString markUnplacedSeen(int32_t id);
QString deleteUnplaced(int32_t id);
QString insertUnplaced(int32_t id, const QString& name, const QString& address, int reason);
QString deleteUnseenUnplaced();
// Texts hex-encoded UTF-8, ordered by name.
QString selectUnplaced();
// A contact's row that holds no position, before it is geocoded again.
QString deleteUnplacedRow(int32_t id);
} // namespace DirectoryStatements
