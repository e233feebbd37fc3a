/*
 * Keeps a per-thread chain of scopes, each remembering the token it replaced, so nested scopes
 * restore the outer token as they end. Cancel sets the flag once and signals the eventfd.
 */
#include "net/CancelToken.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
thread_local const CancelToken* innermost = nullptr;
}

CancelToken::CancelToken() : descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelToken::~CancelToken() {
    if (descriptor >= 0)
        ::close(descriptor);
}

void CancelToken::cancel() {
    // Only the first cancel writes, so the eventfd counter is written at most once.
    if (cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    // Never read back, so the descriptor stays readable.
    const uint64_t one = 1;
    if (descriptor >= 0)
        (void)::write(descriptor, &one, sizeof one);
}

CancelToken::Scope::Scope(const CancelToken& token) : outer(innermost) {
    innermost = &token;
}

CancelToken::Scope::~Scope() {
    innermost = outer;
}

const CancelToken* CancelToken::current() {
    return innermost;
}
