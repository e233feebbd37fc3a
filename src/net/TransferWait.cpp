/*
 * Bounds each socket wait of a download by both a per-step time and a whole-download deadline, and
 * lets a cancel token cut any wait short. wait polls the socket together with the token's wake
 * descriptor, so a cancellation that arrives during a poll wakes it at once. over and cancelled
 * let callers check between steps without blocking.
 */
#include "net/TransferWait.h"

#include "net/CancelToken.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

TransferWait::TransferWait(int stepMilliseconds, int downloadMilliseconds,
                           const CancelToken* cancel)
    : stepMilliseconds(stepMilliseconds),
      deadline(Clock::now() + std::chrono::milliseconds(downloadMilliseconds)), cancel(cancel) {}

TransferWait::Readiness TransferWait::wait(int socket, short events) const {
    // The step ends at whichever comes first: a 5000 ms step with 2000 ms of download left waits
    // at most 2000 ms.
    const Clock::time_point stepEnd =
        std::min(deadline, Clock::now() + std::chrono::milliseconds(stepMilliseconds));
    pollfd entries[2] = {{socket, events, 0}, {cancel ? cancel->wakeDescriptor() : -1, POLLIN, 0}};
    for (;;) {
        if (cancelled())
            return Readiness::Cancelled;
        const int left = millisecondsLeft(stepEnd);
        if (left <= 0)
            return Readiness::TimedOut;
        const int ready = ::poll(entries, 2, left); // a descriptor of -1 is skipped
        // Interrupted by a signal: poll again, and since the time left is recomputed against
        // stepEnd on each pass, the total wait does not grow.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready == 0 ? Readiness::TimedOut : Readiness::Ready; // errors show on the call
        // The wake descriptor is checked before the socket, so a cancellation wins even when the
        // socket became ready in the same poll.
        if (entries[1].revents != 0)
            return Readiness::Cancelled;
        return Readiness::Ready;
    }
}

bool TransferWait::over() const {
    return cancelled() || Clock::now() >= deadline;
}

bool TransferWait::cancelled() const {
    return cancel != nullptr && cancel->isCancelled();
}

int TransferWait::millisecondsLeft(Clock::time_point end) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    // Rounded up, so a wait never ends a fraction of a millisecond early and spins.
    return left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
}
