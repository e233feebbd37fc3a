#pragma once

#include "directory/ContactSyncOutcome.h"
#include "platform/WindowMessage.h"

#include <QObject>

class AddressBook;

// Runs one sync pass at a time: one worker per contact, at most five at once, each started when
// an earlier one reports. Its counters follow the progress bar of the sync page: the bar's
// position is the index of the last contact started, the count shown is that position.
// Lives on the GUI thread; it must outlive the pass it runs.
class SyncPass : public QObject, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int MaxWorkers = 5;

    enum Scope {
        EveryContact, // the sync: every contact, and unseen rows are deleted at the end
        UnplacedOnly  // only the contacts the last passes could not place, nothing deleted
    };

    explicit SyncPass(AddressBook& addressBook, QObject* parent = nullptr,
                      Scope scope = EveryContact);

    // False when a pass is running or there are no contacts (then nothing is deleted).
    bool start();
    // No worker starts after this, and the running ones break off their downloads; the pass ends
    // when they have reported, and deletes nothing: rows of contacts it did not visit stay.
    void cancel();

    bool isRunning() const { return active; }
    int total() const { return totalCount; }
    int barPosition() const { return bar; }
    int shownPosition() const { return shown; }
    int runningWorkers() const { return running; }

    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

Q_SIGNALS:
    void progressChanged(int barPosition, int shownPosition, int total);
    void contactSynced(const ContactSyncOutcome& outcome);
    void finished(bool completed);

private:
    void contactDone();
    void end(bool completed);

    AddressBook& addressBook;
    Scope scope;
    bool active = false;
    bool cancelRequested = false;
    int totalCount = 0;
    int running = 0;
    int bar = 0;
    int shown = 0;
};
