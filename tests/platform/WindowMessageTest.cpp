/*
 * Tests sendMessage, which hands a numeric message and two word-sized arguments to a QObject
 * implementing MessageHandler and returns the handler's answer. From a worker thread the handler
 * runs on the event-loop thread, and the worker's stack record stays readable until then. A target
 * without the handler answers zero.
 */
#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
class Receiver : public QObject, public MessageHandler {
public:
    // Returns a fixed 7 so tests can tell the handler's answer came back. seen adds wParam to the
    // pointed-to int, e.g. 40 + 2 = 42.
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        handledOnThread = QThread::currentThread();
        lastMessage = message;
        // The sender's record must still be alive while the receiver reads it.
        seen = *reinterpret_cast<const int*>(lParam) + static_cast<int>(wParam);
        return 7;
    }
    QThread* handledOnThread = nullptr;
    uint32_t lastMessage = 0;
    int seen = 0;
};

// Kept at namespace scope because QCoreApplication requires argc and argv to outlive it.
int argc = 1;
char name[] = "test";
char* argv[] = {name, nullptr};
} // namespace

TEST(WindowMessage, DirectCallOnTheReceiversThread) {
    Receiver receiver;
    int record = 40;
    EXPECT_EQ(sendMessage(&receiver, 0x4C8, 2, reinterpret_cast<intptr_t>(&record)), 7);
    EXPECT_EQ(receiver.seen, 42);
    EXPECT_EQ(receiver.handledOnThread, QThread::currentThread());
}

TEST(WindowMessage, WorkerWaitsUntilTheGuiThreadHandledIt) {
    QCoreApplication application(argc, argv);
    Receiver receiver;
    std::atomic<intptr_t> answer{0};
    std::thread worker([&] {
        int record = 10;
        answer = sendMessage(&receiver, 0x52F, 1, reinterpret_cast<intptr_t>(&record));
        // Quit is queued only after sendMessage returned, so exec cannot end before the message
        // was handled.
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    worker.join();
    EXPECT_EQ(answer.load(), 7);
    EXPECT_EQ(receiver.seen, 11);
    EXPECT_EQ(receiver.handledOnThread, QThread::currentThread());
}

TEST(WindowMessage, TargetWithoutHandlerAnswersZero) {
    QObject plain;
    EXPECT_EQ(sendMessage(&plain, 0x465, 0, 0), 0);
}
