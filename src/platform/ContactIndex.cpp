/*
 * Reads and writes the text of the contact id index, keeping the id-to-file and file-to-id maps in
 * step. parse skips any line that would break uniqueness or the id range, and nextOid is raised
 * past every id seen so that no id is handed out twice.
 */
#include "platform/ContactIndex.h"

#include <QList>
#include <algorithm>

namespace {
// A decimal number from 1 to the limit, else 0.
uint32_t numberUpTo(const QByteArray& text, uint64_t limit) {
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    return ok && number > 0 && number <= limit ? static_cast<uint32_t>(number) : 0;
}
} // namespace

ContactIndex ContactIndex::parse(const QByteArray& text) {
    ContactIndex index;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        const QByteArray key = line.left(blank);
        const QByteArray value = line.mid(blank + 1);
        if (key == "next") {
            // next may be one past MaxOid, meaning every id has been spent; taking the max with
            // the ids already parsed keeps it above them whether the next line comes first or
            // last.
            index.nextOid = std::max(index.nextOid, numberUpTo(value, uint64_t(MaxOid) + 1));
            continue;
        }
        const uint32_t oid = numberUpTo(key, MaxOid);
        const QString name = QString::fromUtf8(value);
        // A line that repeats an earlier id or file name is dropped, so the first occurrence wins.
        if (oid == 0 || name.isEmpty() || index.fileByOid.contains(oid) || index.contains(name))
            continue;
        index.fileByOid.insert(oid, name);
        index.oidByFile.insert(name, oid);
        index.nextOid = std::max(index.nextOid, oid + 1);
    }
    return index;
}

QByteArray ContactIndex::text() const {
    QByteArray text = "next " + QByteArray::number(nextOid) + '\n';
    // QMap iterates in ascending key order, so the file lists ids from low to high.
    for (auto it = fileByOid.cbegin(); it != fileByOid.cend(); ++it)
        text += QByteArray::number(it.key()) + ' ' + it.value().toUtf8() + '\n';
    return text;
}

uint32_t ContactIndex::add(const QString& fileName) {
    if (contains(fileName))
        return oidByFile.value(fileName);
    const uint32_t oid = nextOid++;
    fileByOid.insert(oid, fileName);
    oidByFile.insert(fileName, oid);
    return oid;
}

void ContactIndex::remove(const QString& fileName) {
    // take removes the file's entry and returns its id, or 0 when the file is not listed; no entry
    // uses 0, so the second remove then does nothing.
    fileByOid.remove(oidByFile.take(fileName));
}
