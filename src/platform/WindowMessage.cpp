#include "platform/WindowMessage.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

intptr_t sendMessage(QObject* target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* handler = dynamic_cast<MessageHandler*>(target);
    if (handler == nullptr)
        return 0;
    if (target->thread() == QThread::currentThread())
        return handler->handleMessage(message, wParam, lParam);
    intptr_t result = 0;
    QMetaObject::invokeMethod(
        target, [&] { result = handler->handleMessage(message, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
}
