/*
 * Appends each message with both parameters, then runs the optional hook on the stored copy, and
 * always answers 0.
 */
#include "support/MessageRecorder.h"

intptr_t MessageRecorder::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    messages.push_back({message, wParam, lParam});
    if (onMessage)
        onMessage(messages.back());
    return 0;
}
