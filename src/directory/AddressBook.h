#pragma once

#include "directory/Acquaintance.h"
#include "platform/ContactItems.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class CancelToken;
class ContactStore;
class DirectoryStore;
class GpsReceiver;
class QObject;
struct Contact;

// The program's session with the contact store: the sync steps, the acquaintance lookup and the
// save of the current position.
class AddressBook {
public:
    // The data directory's contact store and the program-wide directory.
    explicit AddressBook(GpsReceiver* gpsReceiver);
    AddressBook(GpsReceiver* gpsReceiver, ContactStore& contacts, DirectoryStore& directory);
    // Cancels the workers still running and waits for them.
    ~AddressBook();
    AddressBook(const AddressBook&) = delete;
    AddressBook& operator=(const AddressBook&) = delete;

    // Takes the contacts of this pass and marks every row unseen.
    bool beginSync();
    // Ends the downloads of the pass's running workers at once; they report failures. Each pass
    // (beginSync, beginRetry) has a cancel of its own.
    void cancelSync();
    int contactCount() const;
    // Starts a worker on the contact at the 0-based index; it reports 0x52F to window.
    bool startContactSync(int contactIndex, QObject* window);
    // Deletes the rows no pass step has seen.
    bool endSync();
    // Takes, as the contacts of a pass, only those the last passes could not place, and drops
    // their rows without a position so that they are geocoded again. Nothing else is touched.
    bool beginRetry();

    // Delivers the acquaintance to the callback: from the contact store (true), else from its
    // rows in the directory (false), else not at all (false).
    bool lookup(int32_t id, AcquaintanceCallback callback, void* context);
    // Creates a contact with the name and the address as business street, and its row.
    bool saveCurrentPosition(const QString& name, const QString& address,
                             const QString& latitudeText, const QString& longitudeText);

    GpsReceiver* gpsReceiver() const { return receiver; }
    DirectoryStore& directoryStore() const { return directory; }
    QString contactFolder() const;
    bool lastLookupFoundContact() const { return lastStoreCallSucceeded; }

    // Family name followed directly by given name.
    static QString displayName(const Contact& contact);
    // City + state + street of the business address, else of the home address.
    static QString composedAddress(const Contact& contact);

private:
    void lookupRows(int32_t id, AcquaintanceCallback callback, void* context);
    void workerFinished();

    GpsReceiver* receiver;
    std::unique_ptr<ContactStore> ownContacts;
    ContactStore& contacts;
    DirectoryStore& directory;
    std::shared_ptr<const ContactItems> items;
    std::shared_ptr<CancelToken> syncCancel;
    bool lastStoreCallSucceeded = false;

    std::mutex workersMutex;
    std::condition_variable workersDone;
    std::atomic<int> runningWorkers{0};
};
