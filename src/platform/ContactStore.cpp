#include "platform/ContactStore.h"

#include "platform/DataDirectory.h"
#include "platform/VCardReader.h"
#include "platform/VCardWriter.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

namespace {
constexpr qint64 MaxCardBytes = 16 * 1024 * 1024;

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxCardBytes)
        return {};
    return file.readAll();
}

QString newCardName() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(".vcf");
}
} // namespace

ContactStore::ContactStore() : ContactStore(DataDirectory::filePath(QLatin1String(FolderName))) {}

ContactStore::ContactStore(const QString& folder) : folderPath(folder) {}

bool ContactStore::logon() {
    if (!QDir().mkpath(folderPath))
        return false;
    QMutexLocker lock(&mutex);
    scanLocked();
    return true;
}

ContactItems ContactStore::items() {
    QMutexLocker lock(&mutex);
    scanLocked();
    QList<ContactItems::Entry> entries;
    for (auto it = fileByOid.cbegin(); it != fileByOid.cend(); ++it)
        entries.append({it.key(), it.value()});
    return ContactItems(this, entries);
}

bool ContactStore::itemFromOid(uint32_t oid, Contact* contact) {
    QString fileName;
    {
        QMutexLocker lock(&mutex);
        scanLocked();
        fileName = fileByOid.value(oid);
    }
    return !fileName.isEmpty() && readCard(fileName, oid, contact);
}

bool ContactStore::readCard(const QString& fileName, uint32_t oid, Contact* contact) const {
    const QList<Contact> cards = VCardReader::read(readFile(folderPath + u'/' + fileName));
    if (cards.isEmpty())
        return false;
    *contact = cards.first();
    contact->oid = oid;
    return true;
}

bool ContactStore::create(Contact* contact) {
    const QString fileName = newCardName();
    if (!QDir().mkpath(folderPath) ||
        !writeCard(fileName, VCardWriter::write(*contact, fileName.chopped(4))))
        return false;
    QMutexLocker lock(&mutex);
    loadIndexLocked();
    contact->oid = registerLocked(fileName);
    return saveIndexLocked();
}

int ContactStore::importFile(const QString& vcfPath) {
    QFile file(vcfPath);
    if (!file.open(QIODevice::ReadOnly) || !QDir().mkpath(folderPath))
        return -1;
    int stored = 0;
    for (const QByteArray& card : VCardReader::splitCards(file.readAll())) {
        const QString fileName = newCardName();
        if (!writeCard(fileName, card))
            return -1;
        QMutexLocker lock(&mutex);
        loadIndexLocked();
        registerLocked(fileName);
        if (!saveIndexLocked())
            return -1;
        ++stored;
    }
    return stored;
}

bool ContactStore::writeCard(const QString& fileName, const QByteArray& bytes) const {
    QSaveFile file(folderPath + u'/' + fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void ContactStore::loadIndexLocked() {
    if (indexLoaded)
        return;
    indexLoaded = true;
    // "next N" then one "OID FILE" line per card.
    const QList<QByteArray> lines = readFile(folderPath + u'/' + IndexFileName).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QString name = QString::fromUtf8(line.mid(blank + 1));
        bool ok = false;
        const uint32_t oid = key.toUInt(&ok);
        if (blank < 0 || name.isEmpty())
            continue;
        if (key == "next") {
            nextOid = std::max(nextOid, name.toUInt());
        } else if (ok && oid != 0 && !fileByOid.contains(oid) && !oidByFile.contains(name)) {
            oidByFile.insert(name, oid);
            fileByOid.insert(oid, name);
            nextOid = std::max(nextOid, oid + 1);
        }
    }
}

void ContactStore::scanLocked() {
    loadIndexLocked();
    const QStringList names =
        QDir(folderPath).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
    const QSet<QString> files(names.cbegin(), names.cend());
    bool changed = false;
    for (auto it = oidByFile.begin(); it != oidByFile.end();) {
        if (files.contains(it.key())) {
            ++it;
            continue;
        }
        fileByOid.remove(it.value());
        it = oidByFile.erase(it);
        changed = true;
    }
    for (const QString& fileName : names) {
        if (!oidByFile.contains(fileName)) {
            registerLocked(fileName);
            changed = true;
        }
    }
    if (changed)
        saveIndexLocked();
}

uint32_t ContactStore::registerLocked(const QString& fileName) {
    // A scan on another thread may have met the new card before its writer registers it.
    if (oidByFile.contains(fileName))
        return oidByFile.value(fileName);
    const uint32_t oid = nextOid++;
    oidByFile.insert(fileName, oid);
    fileByOid.insert(oid, fileName);
    return oid;
}

bool ContactStore::saveIndexLocked() const {
    QByteArray text = "next " + QByteArray::number(nextOid) + '\n';
    for (auto it = fileByOid.cbegin(); it != fileByOid.cend(); ++it)
        text += QByteArray::number(it.key()) + ' ' + it.value().toUtf8() + '\n';
    return writeCard(QLatin1String(IndexFileName), text);
}
