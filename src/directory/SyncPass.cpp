/*
 * Drives a sync pass through the address book: start opens it, workers report one by one through
 * handleMessage, and contactDone launches the next contact or ends the pass. A cancel lets the
 * running workers drain before finished(false) is signalled, and only a completed full pass calls
 * endSync.
 */
#include "directory/SyncPass.h"

#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"

#include <algorithm>

SyncPass::SyncPass(AddressBook& addressBook, QObject* parent, Scope scope)
    : QObject(parent), addressBook(addressBook), scope(scope) {}

bool SyncPass::start() {
    if (active)
        return false;
    running = 0;
    cancelRequested = false;
    if (scope == EveryContact)
        addressBook.beginSync();
    else
        addressBook.beginRetry();
    totalCount = addressBook.contactCount();
    if (totalCount < 1)
        return false;
    active = true;
    bar = std::min(MaxWorkers - 1, totalCount); // the bar clamps 4 to its range
    // With 10 contacts, contacts 0 to 4 start here, leaving shown at 5 and bar at 4; the first
    // report moves bar to 5 and starts contact 5.
    for (int i = 0; i < totalCount && i < MaxWorkers; ++i) {
        shown = i + 1;
        addressBook.startContactSync(i, this);
        ++running;
    }
    Q_EMIT progressChanged(bar, shown, totalCount);
    return true;
}

void SyncPass::cancel() {
    if (!active)
        return;
    cancelRequested = true;
    addressBook.cancelSync();
}

intptr_t SyncPass::handleMessage(uint32_t message, uintptr_t /*wParam*/, intptr_t lParam) {
    if (message != MsgContactSynced || !active)
        return 0;
    if (lParam != 0)
        Q_EMIT contactSynced(*reinterpret_cast<const ContactSyncOutcome*>(lParam));
    contactDone();
    return 0;
}

void SyncPass::contactDone() {
    --running;
    // While cancelling, nothing new starts and progress stays put; the last worker to report ends
    // the pass.
    if (cancelRequested) {
        if (running <= 0)
            end(false);
        return;
    }
    if (bar < totalCount)
        ++bar;
    shown = bar;
    Q_EMIT progressChanged(bar, shown, totalCount);
    if (bar < totalCount) {
        addressBook.startContactSync(bar, this);
        ++running;
    }
    if (running <= 0)
        end(true);
}

void SyncPass::end(bool completed) {
    active = false;
    cancelRequested = false;
    if (completed && scope == EveryContact)
        addressBook.endSync();
    Q_EMIT finished(completed);
}
