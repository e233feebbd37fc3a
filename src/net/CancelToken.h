#pragma once

#include <atomic>

// Ends the waits of the work that answers to it, at once and for good: a flag for checks between
// steps, and a descriptor that wakes a poll the moment the token is cancelled. Work on a thread
// answers to the token of the thread's innermost Scope.
class CancelToken {
public:
    CancelToken();
    ~CancelToken();
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // From any thread; stays cancelled.
    void cancel();
    bool isCancelled() const { return cancelled.load(std::memory_order_acquire); }
    // Readable once cancelled; -1 when none could be made (the flag still holds).
    int wakeDescriptor() const { return descriptor; }

    // While a scope lives, the calling thread's work answers to the token.
    class Scope {
    public:
        explicit Scope(const CancelToken& token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const CancelToken* outer;
    };
    // The token of the calling thread's innermost scope, or null.
    static const CancelToken* current();

private:
    std::atomic<bool> cancelled{false};
    int descriptor;
};
