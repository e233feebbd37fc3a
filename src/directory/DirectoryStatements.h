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
// Every acquaintance with its position; the texts hex-encoded UTF-8.
QString selectPlaces();
} // namespace DirectoryStatements
