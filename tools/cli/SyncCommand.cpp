/*
 * Runs one contact sync pass from the terminal and prints a summary of its outcomes. runSync
 * accepts only an optional --retry flag, sets up the service hosts and opens the DirectoryStore.
 * It then connects SyncPass signals to a Tally, to a progress bar on stderr and to a QEventLoop
 * that quits on finished. Interrupts turns Ctrl-C into a readable descriptor whose notifier
 * cancels the pass. The Directory row count is read before and after the pass, and the difference
 * gives the number of deleted rows.
 */
#include "ServiceSetup.h"
#include "directory/AddressBook.h"
#include "directory/ContactSyncOutcome.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncPass.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
// Ctrl-C arrives as a readable descriptor on the event loop. SIGINT stays blocked in every
// thread started afterwards, so no worker's network call is cut by it.
class Interrupts {
public:
    Interrupts() {
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        // SIGINT must be blocked before signalfd reads it; a blocked signal is queued on the
        // descriptor instead of ending the process.
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        // SFD_NONBLOCK lets consume drain the queue without stalling. If signalfd fails,
        // descriptor is -1 and no close is attempted.
        descriptor = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~Interrupts() {
        if (descriptor >= 0)
            close(descriptor);
        // Restores normal SIGINT delivery once the command is done with the descriptor.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
    int fd() const { return descriptor; }
    void consume() const {
        signalfd_siginfo info{};
        // Reads whole records until none are left, so queued presses do not leave the descriptor
        // readable.
        while (read(descriptor, &info, sizeof info) == sizeof info) {
        }
    }

private:
    sigset_t set{};
    int descriptor = -1;
};

// Counts outcomes by result and keeps names only for the kinds that the summary lists one by one.
struct Tally {
    int matched = 0;
    int stored = 0;
    QStringList storedWithoutPosition;
    QStringList withoutAddress;
    int missing = 0;
    QStringList failures;

    void add(const ContactSyncOutcome& outcome) {
        switch (outcome.result) {
        case ContactSyncOutcome::Matched:
            ++matched;
            break;
        case ContactSyncOutcome::Stored:
            ++stored;
            // A Stored outcome that carries a reason is listed under "without position" together
            // with that reason.
            if (!outcome.reason.isEmpty())
                storedWithoutPosition.append(outcome.name + QStringLiteral(": ") + outcome.reason);
            break;
        case ContactSyncOutcome::NoAddress:
            withoutAddress.append(outcome.name);
            break;
        case ContactSyncOutcome::NotFound:
            // NotFound outcomes are only counted; the summary prints them as "unreadable", and
            // only when there are any.
            ++missing;
            break;
        case ContactSyncOutcome::GeocodeFailed:
            failures.append(
                QStringLiteral("%1 (%2): %3").arg(outcome.name, outcome.address, outcome.reason));
            break;
        }
    }
};

void drawProgress(int shown, int total) {
    constexpr int Width = 30;
    // Integer division: 7 shown of 20 fills 7*30/20 = 10 cells. A total of 0 draws a full bar.
    const int filled = total > 0 ? shown * Width / total : Width;
    // The leading \r returns to the start of the line, so each call redraws the bar in place.
    std::fprintf(stderr, "\r[%s%s] (%d/%d)", QByteArray(filled, '#').constData(),
                 QByteArray(Width - filled, ' ').constData(), shown, total);
    std::fflush(stderr);
}

int rowCount(DirectoryStore& store) {
    const DirectoryStore::Result result =
        store.execute(QStringLiteral("select count(*) from Directory"));
    // The count is the first ';'-separated field of the first row. A result with no rows gives 0.
    return result.hasRows() ? result.rows.first().section(u';', 0, 0).toInt() : 0;
}

void printNames(const QStringList& names) {
    for (const QString& name : names)
        std::printf("    %s\n", qPrintable(name));
}

void printSummary(const Tally& tally, int total, bool completed, int deleted) {
    std::printf("sync %s: %d contacts\n", completed ? "completed" : "cancelled", total);
    std::printf("  matched:          %d\n", tally.matched);
    std::printf("  stored:           %d (%d without position)\n", tally.stored,
                int(tally.storedWithoutPosition.size()));
    printNames(tally.storedWithoutPosition);
    std::printf("  without address:  %d\n", int(tally.withoutAddress.size()));
    printNames(tally.withoutAddress);
    if (tally.missing > 0)
        std::printf("  unreadable:       %d\n", tally.missing);
    std::printf("  failed:           %d\n", int(tally.failures.size()));
    printNames(tally.failures);
    // A cancelled pass reports 0 deletions instead of the row difference.
    if (completed)
        std::printf("  deleted:          %d\n", deleted);
    else
        std::printf("  deleted:          0 (a cancelled pass keeps every row)\n");
}
} // namespace

int runSync(const QStringList& arguments) {
    // Only the exact list {"--retry"} turns retry on. Any other non-empty argument list is a usage
    // error with exit code 2.
    const bool retry = arguments == QStringList{QStringLiteral("--retry")};
    if (!arguments.isEmpty() && !retry) {
        std::fprintf(stderr, "usage: orvina-cli sync [--retry]\n");
        return 2;
    }
    if (!setUpServiceHosts())
        return 1;
    DirectoryStore& store = DirectoryStore::Instance();
    if (!store.open()) {
        std::fprintf(stderr, "orvina-cli: cannot open the directory database\n");
        return 1;
    }
    AddressBook book(nullptr);
    SyncPass pass(book, nullptr, retry ? SyncPass::UnplacedOnly : SyncPass::EveryContact);
    Tally tally;
    QEventLoop loop;
    QObject::connect(&pass, &SyncPass::contactSynced,
                     [&](const ContactSyncOutcome& outcome) { tally.add(outcome); });
    QObject::connect(&pass, &SyncPass::progressChanged,
                     [](int, int shown, int total) { drawProgress(shown, total); });
    QObject::connect(&pass, &SyncPass::finished, &loop, &QEventLoop::quit);
    // Ctrl-C does what the cancel button does: no new contact, the running ones finish.
    Interrupts interrupts;
    QSocketNotifier interruptNotifier(interrupts.fd(), QSocketNotifier::Read);
    QObject::connect(&interruptNotifier, &QSocketNotifier::activated, [&] {
        interrupts.consume();
        std::fprintf(stderr, "\ncancelling: waiting for the running contacts\n");
        pass.cancel();
    });
    // Counted before the pass starts, so the later difference covers only this pass.
    const int rowsBefore = rowCount(store);
    // start() returning false means there is nothing to sync. The command reports the contact
    // folder and exits with 0.
    if (!pass.start()) {
        std::printf("no contacts to %s in %s\n", retry ? "retry" : "sync",
                    qPrintable(book.contactFolder()));
        return 0;
    }
    bool completed = false;
    // Connected after the quit connection. Both slots run when finished is emitted, and quit only
    // asks the loop to stop, so completed is set before exec returns.
    QObject::connect(&pass, &SyncPass::finished, [&](bool done) { completed = done; });
    loop.exec();
    // Ends the progress line that was drawn with \r.
    std::fprintf(stderr, "\n");
    // Deleted = before + stored - after. For example, 100 rows before, 5 stored and 98 rows after
    // print 7 deleted.
    printSummary(tally, pass.total(), completed, rowsBefore + tally.stored - rowCount(store));
    // Exit code 130 after a cancel is the usual status for SIGINT (128 + 2).
    return completed ? 0 : 130;
}
