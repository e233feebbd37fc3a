#pragma once

#include <chrono>

class CancelToken;

// The waits of one download: each send or receive may wait a step, the whole download a limit,
// and a cancelled token ends any wait at once.
class TransferWait {
public:
    using Clock = std::chrono::steady_clock;
    enum class Readiness { Ready, TimedOut, Cancelled };

    TransferWait(int stepMilliseconds, int downloadMilliseconds, const CancelToken* cancel);

    // Until the socket shows one of the events, the step or the download's time runs out, or the
    // token is cancelled.
    Readiness wait(int socket, short events) const;
    // Cancelled, or the download's time is up: no further step may start.
    bool over() const;
    bool cancelled() const;

private:
    int millisecondsLeft(Clock::time_point end) const;

    int stepMilliseconds;
    Clock::time_point deadline;
    const CancelToken* cancel;
};
