/*
 * Keeps a folder of vCard files and a saved id index in agreement. Each public call that touches
 * the index takes the mutex and loads the index on first use; reads also rescan the folder, so
 * cards added or deleted outside the program are picked up. Writes put the card file on disk first
 * and save the index after it; when the index save fails, the new card files are removed again.
 * Card files themselves are read outside the lock.
 */
#include "platform/ContactStore.h"

#include "platform/DataDirectory.h"
#include "platform/SafeWrite.h"
#include "platform/VCardReader.h"
#include "platform/VCardWriter.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSet>
#include <QUuid>

namespace {
constexpr qint64 MaxCardBytes = 16 * 1024 * 1024;

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file, or one larger than 16 MiB, gives empty bytes; for the index
    // that means a fresh start at id 1.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxCardBytes)
        return {};
    return file.readAll();
}

QString newCardName() {
    // Random UUID names keep new cards from taking the name of an existing file.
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
    for (auto it = index.fileByOid.cbegin(); it != index.fileByOid.cend(); ++it)
        entries.append({it.key(), it.value()});
    return ContactItems(this, entries);
}

bool ContactStore::itemFromOid(uint32_t oid, Contact* contact) {
    QString fileName;
    {
        QMutexLocker lock(&mutex);
        scanLocked();
        // The file name is copied under the lock and the card is read after the lock is released,
        // so a slow read does not hold up other callers.
        fileName = index.fileByOid.value(oid);
    }
    return !fileName.isEmpty() && readCard(fileName, oid, contact);
}

bool ContactStore::readCard(const QString& fileName, uint32_t oid, Contact* contact) const {
    // Only the first card in the file is used; the id comes from the index, not from the card.
    const QList<Contact> cards = VCardReader::read(readFile(folderPath + u'/' + fileName));
    if (cards.isEmpty())
        return false;
    *contact = cards.first();
    contact->oid = oid;
    return true;
}

bool ContactStore::create(Contact* contact) {
    if (!QDir().mkpath(folderPath))
        return false;
    const QString fileName = newCardName();
    QMutexLocker lock(&mutex);
    loadIndexLocked();
    if (!writeCard(fileName, VCardWriter::write(*contact, fileName.chopped(4))))
        return false;
    const uint32_t oid = index.add(fileName);
    // When the index cannot be saved the card file is deleted again; the id it took stays spent,
    // because nextOid was already advanced.
    if (!saveIndexLocked()) {
        discardLocked({fileName});
        return false;
    }
    contact->oid = oid;
    return true;
}

int ContactStore::importFile(const QString& vcfPath) {
    QFile file(vcfPath);
    if (!file.open(QIODevice::ReadOnly) || !QDir().mkpath(folderPath))
        return -1;
    const QList<QByteArray> cards = VCardReader::splitCards(file.readAll());
    QMutexLocker lock(&mutex);
    loadIndexLocked();
    QStringList written;
    for (const QByteArray& card : cards) {
        const QString fileName = newCardName();
        // A failed write rolls back every card this import has written so far, both the files and
        // their index entries.
        if (!writeCard(fileName, card)) {
            discardLocked(written);
            return -1;
        }
        index.add(fileName);
        written.append(fileName);
    }
    // One index for the whole file: the cards reach the disk before the index that names them.
    if (!written.isEmpty() && (!SafeWrite::flushFileSystem(folderPath) || !saveIndexLocked())) {
        discardLocked(written);
        return -1;
    }
    // A file without cards gives 0, and the index is not rewritten.
    return static_cast<int>(written.size());
}

bool ContactStore::writeCard(const QString& fileName, const QByteArray& bytes) const {
    return SafeWrite::createFile(folderPath + u'/' + fileName, bytes);
}

void ContactStore::loadIndexLocked() {
    if (indexLoaded)
        return;
    indexLoaded = true;
    // Loaded once per store object; after that the in-memory index is the reference, and only
    // scans reconcile it with the folder.
    index = ContactIndex::parse(readFile(folderPath + u'/' + IndexFileName));
}

void ContactStore::scanLocked() {
    loadIndexLocked();
    // Only .vcf files count, so the index file is never taken for a card.
    const QStringList names =
        QDir(folderPath).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
    const QSet<QString> files(names.cbegin(), names.cend());
    QStringList gone;
    for (const QString& fileName : std::as_const(index.fileByOid)) {
        if (!files.contains(fileName))
            gone.append(fileName);
    }
    // Cards whose files have vanished are forgotten before new names are added.
    unregisterLocked(gone);
    QStringList added;
    for (const QString& fileName : names) {
        // A line break in a name would break the index's lines.
        if (!index.contains(fileName) && !fileName.contains(u'\n')) {
            // Names arrive sorted by QDir::Name, so several new cards found in one scan get
            // increasing ids in that order.
            index.add(fileName);
            added.append(fileName);
        }
    }
    // An id is handed out only once the index on disk holds it; the cards wait for the next
    // scan, and their ids, already spent, are never given to another card.
    if ((!gone.isEmpty() || !added.isEmpty()) && !saveIndexLocked())
        unregisterLocked(added);
}

void ContactStore::unregisterLocked(const QStringList& fileNames) {
    for (const QString& fileName : fileNames)
        index.remove(fileName);
}

void ContactStore::discardLocked(const QStringList& fileNames) {
    unregisterLocked(fileNames);
    for (const QString& fileName : fileNames)
        QFile::remove(folderPath + u'/' + fileName);
}

bool ContactStore::saveIndexLocked() const {
    return SafeWrite::replaceFile(folderPath + u'/' + IndexFileName, index.text());
}
