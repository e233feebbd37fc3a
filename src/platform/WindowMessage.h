#pragma once

#include <cstdint>

class QObject;

// A window that takes the program's private messages. The handler runs on the receiver's thread.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The blocking send: a direct call on the receiver's thread; from any other thread the message is
// queued to the receiver and the caller waits until it has been handled, so records pointed to by
// the parameters stay valid for the whole handling. The target must be a QObject that is also a
// MessageHandler; anything else answers 0.
intptr_t sendMessage(QObject* target, uint32_t message, uintptr_t wParam, intptr_t lParam);
