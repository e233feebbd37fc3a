#pragma once

#include "platform/WindowMessage.h"

#include <QObject>
#include <functional>
#include <vector>

// A window of the tests' own for the program's private messages: keeps every message it gets,
// on the thread it lives on, and runs an optional hook inside the handling.
class MessageRecorder : public QObject, public MessageHandler {
public:
    struct Message {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };

    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    std::vector<Message> messages;
    // Called with each message while the sender still waits.
    std::function<void(const Message&)> onMessage;
};
