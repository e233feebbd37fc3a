/*
 * Joins a contact store and the directory for sync passes, lookups and saving a position.
 * beginSync or beginRetry takes a snapshot of the contact items and makes a new cancel token. Each
 * startContactSync then runs a detached worker on shared copies of both, records its outcome and
 * reports it to a window. endSync then deletes the rows no step has seen. The destructor cancels
 * the pass, then waits on a counter guarded by a mutex and a condition variable until every worker
 * has finished.
 */
#include "directory/AddressBook.h"

#include "app/PrivateMessage.h"
#include "directory/ContactSyncWorker.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "directory/ThumbnailFromStream.h"
#include "directory/UnplacedContacts.h"
#include "net/CancelToken.h"
#include "platform/ContactStore.h"
#include "platform/WindowMessage.h"

#include <QBuffer>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {
QString joined(const Contact::PostalAddress& address) {
    return address.city + address.state + address.street;
}

QImage thumbnailOf(const QByteArray& photo) {
    if (photo.isEmpty())
        return {};
    QBuffer stream;
    stream.setData(photo);
    if (!stream.open(QIODevice::ReadOnly))
        return {};
    int width = 0;
    int height = 0;
    // The photo bytes are read through an in-memory buffer and scaled to fit 50 by 50 pixels. The
    // size that comes back is not used.
    return ThumbnailFromStream(&stream, 50, 50, &width, &height);
}

// The number a text begins with, 0 when it begins with none.
int leadingNumber(const QString& text) {
    // strtol stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0.
    return static_cast<int>(std::strtol(text.toUtf8().constData(), nullptr, 10));
}
} // namespace

AddressBook::AddressBook(GpsReceiver* gpsReceiver)
    : receiver(gpsReceiver), ownContacts(std::make_unique<ContactStore>()), contacts(*ownContacts),
      directory(DirectoryStore::Instance()) {
    contacts.logon();
}

AddressBook::AddressBook(GpsReceiver* gpsReceiver, ContactStore& contacts,
                         DirectoryStore& directory)
    : receiver(gpsReceiver), contacts(contacts), directory(directory) {
    contacts.logon();
}

AddressBook::~AddressBook() {
    cancelSync(); // a slow service must not hold up the end of the program
    // Each detached worker captures this, so the wait must last until every worker has called
    // workerFinished.
    std::unique_lock lock(workersMutex);
    workersDone.wait(lock, [this] { return runningWorkers == 0; });
}

QString AddressBook::contactFolder() const {
    return contacts.folder();
}

QString AddressBook::displayName(const Contact& contact) {
    return contact.lastName + contact.firstName;
}

QString AddressBook::composedAddress(const Contact& contact) {
    const QString business = joined(contact.business);
    return business.isEmpty() ? joined(contact.home) : business;
}

bool AddressBook::beginSync() {
    // Every worker of this pass shares this snapshot, so a later pass that replaces items does not
    // take it away from running workers.
    items = std::make_shared<const ContactItems>(contacts.items());
    syncCancel = std::make_shared<CancelToken>();
    UnplacedContacts(directory).beginPass();
    return directory.execute(DirectoryStatements::clearSync()).hasRows();
}

void AddressBook::cancelSync() {
    if (syncCancel != nullptr)
        syncCancel->cancel();
}

bool AddressBook::beginRetry() {
    const QSet<uint32_t> unplaced = UnplacedContacts(directory).ids();
    // Each unplaced id's row is deleted before the snapshot is narrowed to those same ids, so the
    // retried contacts start without rows.
    for (uint32_t id : unplaced)
        directory.execute(DirectoryStatements::deleteUnplacedRow(static_cast<int32_t>(id)));
    items = std::make_shared<const ContactItems>(contacts.items().only(unplaced));
    syncCancel = std::make_shared<CancelToken>();
    return !unplaced.isEmpty();
}

int AddressBook::contactCount() const {
    return items != nullptr ? items->count() : 0;
}

bool AddressBook::startContactSync(int contactIndex, QObject* window) {
    // The count goes up before the thread exists, so the destructor can never see zero while this
    // worker is being launched.
    ++runningWorkers;
    const SyncJob job{contactIndex, window, items, syncCancel};
    std::thread([this, job] {
        // A worker started with no pass has no token and runs without a cancel scope.
        std::optional<CancelToken::Scope> cancelScope;
        if (job.cancel != nullptr)
            cancelScope.emplace(*job.cancel);
        ContactSyncOutcome outcome = ContactSyncWorker(directory, job).run();
        UnplacedContacts(directory).record(outcome);
        // outcome lives on the worker's stack until the send returns.
        sendMessage(job.window, MsgContactSynced, 0, reinterpret_cast<intptr_t>(&outcome));
        // This comes after the message, so the destructor's wait also covers the report.
        workerFinished();
    }).detach();
    return true;
}

void AddressBook::workerFinished() {
    // Under the lock, so that the destructor cannot return between the count and the notify.
    std::lock_guard lock(workersMutex);
    --runningWorkers;
    workersDone.notify_all();
}

bool AddressBook::endSync() {
    UnplacedContacts(directory).endPass();
    return directory.execute(DirectoryStatements::deleteUnsynced()).hasRows();
}

bool AddressBook::lookup(int32_t id, AcquaintanceCallback callback, void* context) {
    Contact contact;
    lastStoreCallSucceeded = contacts.itemFromOid(static_cast<uint32_t>(id), &contact);
    if (!lastStoreCallSucceeded) {
        // The fallback rows carry only name, address and flag. The callback runs once for each
        // matching row, and not at all when there is none.
        lookupRows(id, callback, context);
        return false;
    }
    const QImage picture = thumbnailOf(contact.photo);
    // A contact from the store is always reported with flag 1.
    callback(id, displayName(contact), contact.company, composedAddress(contact), contact.email,
             contact.mobilePhone, contact.businessPhone, contact.homePhone, picture, 1, context);
    return true;
}

void AddressBook::lookupRows(int32_t id, AcquaintanceCallback callback, void* context) {
    const DirectoryStore::Result found = directory.execute(DirectoryStatements::selectById(id));
    for (const QString& row : found.rows) {
        const QString name = row.section(QLatin1Char(';'), 0, 0);
        const QString address = row.section(QLatin1Char(';'), 1, 1);
        const int flag = leadingNumber(row.section(QLatin1Char(';'), 2, 2));
        callback(id, name, QString(), address, QString(), QString(), QString(), QString(), QImage(),
                 flag, context);
    }
}

bool AddressBook::saveCurrentPosition(const QString& name, const QString& address,
                                      const QString& latitudeText, const QString& longitudeText) {
    Contact contact;
    contact.firstName = name;
    contact.business.street = address;
    if (!contacts.create(&contact))
        return false;
    // The row is written only after the store has created the contact and given it its oid. A
    // failed create writes nothing.
    directory.execute(DirectoryStatements::insertSaved(static_cast<int32_t>(contact.oid), name,
                                                       address, latitudeText, longitudeText));
    return true;
}
