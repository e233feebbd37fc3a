#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <cstdint>

// The contact store's index file: "next N", then one "OID FILE" line per card. Ids run from 1 to
// the largest 32-bit signed number, as the directory stores them; each id and each file appears
// once. Lines that break these rules are passed over.
struct ContactIndex {
    static constexpr uint32_t MaxOid = 0x7FFFFFFF;

    uint32_t nextOid = 1; // never below any id of the index plus one
    QMap<uint32_t, QString> fileByOid;
    QHash<QString, uint32_t> oidByFile;

    static ContactIndex parse(const QByteArray& text);
    QByteArray text() const;

    bool contains(const QString& fileName) const { return oidByFile.contains(fileName); }
    // Adds a card under the next id; a card already listed keeps its id.
    uint32_t add(const QString& fileName);
    void remove(const QString& fileName);
};
