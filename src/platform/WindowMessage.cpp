#include "platform/WindowMessage.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {
// The hand-over between a waiting sender and the receiver's thread. Its own mutex (rather than
// Qt's internal semaphore) makes the ordering visible to ThreadSanitizer: the handler's writes
// happen before the sender goes on.
struct Handover {
    std::mutex mutex;
    std::condition_variable handled;
    bool done = false;
    intptr_t result = 0;

    // The first call counts: the handler's answer, or 0 for a call dropped unhandled.
    void finish(intptr_t value) {
        {
            std::lock_guard lock(mutex);
            if (done)
                return;
            result = value;
            done = true;
        }
        handled.notify_one();
    }
};

// Qt's event queue runs a posted call after its posting, but ThreadSanitizer cannot see inside
// Qt: taking this lock around the posting and at the start of the call shows it that order.
std::mutex& postingLock() {
    static std::mutex lock;
    return lock;
}

// Owned by the queued call only: releases the sender even when the call is dropped unhandled
// (its receiver was destroyed first).
struct Completion {
    explicit Completion(std::shared_ptr<Handover> to) : handover(std::move(to)) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;
    ~Completion() { handover->finish(0); }

    std::shared_ptr<Handover> handover;
};
} // namespace

intptr_t sendMessage(QObject* target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* handler = dynamic_cast<MessageHandler*>(target);
    if (handler == nullptr)
        return 0;
    if (target->thread() == QThread::currentThread())
        return handler->handleMessage(message, wParam, lParam);

    auto handover = std::make_shared<Handover>();
    auto completion = std::make_shared<Completion>(handover);
    {
        std::lock_guard posting(postingLock());
        QMetaObject::invokeMethod(
            target,
            [completion, handler, message, wParam, lParam] {
                { std::lock_guard posted(postingLock()); }
                completion->handover->finish(handler->handleMessage(message, wParam, lParam));
            },
            Qt::QueuedConnection);
    }
    completion.reset();
    std::unique_lock lock(handover->mutex);
    handover->handled.wait(lock, [&] { return handover->done; });
    return handover->result;
}
