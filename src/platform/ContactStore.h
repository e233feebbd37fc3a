#pragma once

#include "platform/Contact.h"
#include "platform/ContactIndex.h"
#include "platform/ContactItems.h"

#include <QMutex>
#include <QString>
#include <QStringList>

// The contact store: a folder with one vCard file per contact (the layout CardDAV sync tools
// keep). Each card gets a stable 32-bit object id, kept in a small index file in the folder, and
// never reused. Safe to use from several threads at once.
class ContactStore {
public:
    static constexpr const char* FolderName = "contacts";
    static constexpr const char* IndexFileName = ".orvina-ids";

    // The store of the data directory's "contacts" folder.
    ContactStore();
    explicit ContactStore(const QString& folder);

    // Creates the folder when missing; false when it cannot be made.
    bool logon();
    QString folder() const { return folderPath; }

    // The folder's contacts now, ordered by object id (new cards come last).
    ContactItems items();
    bool itemFromOid(uint32_t oid, Contact* contact);
    // Writes a new card and gives the contact its object id. False, with nothing stored, when
    // the card or the index cannot be written.
    bool create(Contact* contact);
    // Stores every card of a (multi-card) vCard file as a card of its own, unchanged, and writes
    // the index once. The number of cards stored, or -1 with nothing stored when the file cannot
    // be read or a card or the index cannot be written.
    int importFile(const QString& vcfPath);

    // Reads one card file of the folder.
    bool readCard(const QString& fileName, uint32_t oid, Contact* contact) const;

private:
    bool writeCard(const QString& fileName, const QByteArray& bytes) const;
    void loadIndexLocked();
    void scanLocked();
    // Forgets the cards; their ids stay spent.
    void unregisterLocked(const QStringList& fileNames);
    // Forgets the cards and removes their files.
    void discardLocked(const QStringList& fileNames);
    bool saveIndexLocked() const;

    QString folderPath;
    QMutex mutex;
    bool indexLoaded = false;
    ContactIndex index;
};
