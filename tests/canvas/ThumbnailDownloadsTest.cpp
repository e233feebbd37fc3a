// The thumbnail workers against portals that never end or send too much.
#include "canvas/ThumbnailDownloads.h"

#include "app/PrivateMessage.h"
#include "support/GuiApplication.h"
#include "support/MessageRecorder.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {
using Step = ScriptedServer::Step;

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void waitForReport(const MessageRecorder& page) {
    const QDeadlineTimer deadline(30000);
    while (page.messages.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

// The page going away cancels: a picture that never ends is broken off at once, reported as
// failed, and leaves no file.
TEST(ThumbnailDownloads, CancelBreaksOffAPictureThatNeverEnds) {
    ensureGuiApplication();
    TestHome home;
    ScriptedServer endless({ScriptedServer::readRequest(),
                            ScriptedServer::send("HTTP/1.1 200 OK\r\n\r\n\xff\xd8"),
                            ScriptedServer::sendForever("\xff", 10)});
    MessageRecorder page;
    ThumbnailDownloads downloads;
    downloads.start({&page, QStringLiteral("t"), endless.url("thumb/1.jpg"), 0});
    while (endless.connections() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the picture has begun
    QElapsedTimer timer;
    timer.start();
    downloads.cancelAll();
    EXPECT_LT(timer.elapsed(), 5000); // the program's own wait is 10 s per step
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.messages[0].message, MsgThumbnailFailed);
    EXPECT_EQ(filesIn(home.path()), QStringList{});
}

// A thumbnail is small: an answer past 2 MiB is refused and leaves no file.
TEST(ThumbnailDownloads, PictureLargerThanAThumbnailIsRefused) {
    ensureGuiApplication();
    TestHome home;
    const QByteArray body(3 << 20, 'j');
    ScriptedServer portal(
        {ScriptedServer::readRequest(),
         ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body)});
    MessageRecorder page;
    ThumbnailDownloads downloads;
    downloads.start({&page, QStringLiteral("t"), portal.url("thumb/2.jpg"), 0});
    waitForReport(page);
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.messages[0].message, MsgThumbnailFailed);
    EXPECT_EQ(filesIn(home.path()), QStringList{});
}
