// The thumbnail workers: each reports its own request; portals that fail, never end or send too
// much.
#include "canvas/ThumbnailDownloads.h"

#include "app/PrivateMessage.h"
#include "map/ImageDecoding.h"
#include "net/HttpClient.h"
#include "support/GuiApplication.h"
#include "support/MessageRecorder.h"
#include "support/PortalServer.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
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

namespace {
// Every worker reports, nothing broken off.
void waitForAll(const ThumbnailDownloads& downloads) {
    const QDeadlineTimer deadline(30000);
    while (downloads.runningCount() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class ThumbnailDownloadsTest : public testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
        // Each report is copied while its worker waits: the record lives only that long.
        canvas.onMessage = [this](const MessageRecorder::Message& message) {
            if (message.message == MsgThumbnailReady)
                reports.push_back(
                    *reinterpret_cast<const ThumbnailDownloads::Report*>(message.lParam));
        };
        card.onMessage = [this](const MessageRecorder::Message& message) {
            if (message.message == MsgThumbnailReady)
                cardImages.push_back(*reinterpret_cast<const QImage*>(message.lParam));
        };
    }
    QString thumb(int business) const {
        return portal.url(QStringLiteral("/thumb/%1.jpg").arg(business));
    }
    // The picture the portal gives for the business, fetched on its own.
    QImage expected(int business) const {
        const QString file = home.filePath(QStringLiteral("expected.jpg"));
        EXPECT_EQ(
            HttpClient::DownloadToFile(thumb(business), file, HttpClient::AnswerKind::Thumbnail),
            HttpClient::Ok);
        return LoadImageFileBitmap(file);
    }

    TestHome home;
    PortalServer portal;
    MessageRecorder canvas;
    MessageRecorder card;
    std::vector<ThumbnailDownloads::Report> reports;
    std::vector<QImage> cardImages;
};
} // namespace

// Started one right after the other, every worker downloads and reports what it was asked for,
// also two of the same index: the last one started is not what the first one reads.
TEST_F(ThumbnailDownloadsTest, EachWorkerReportsItsOwnRequest) {
    const std::map<int, int> businessOfIndex{{0, 101}, {1, 102}, {2, 103}, {3, 104}};
    {
        ThumbnailDownloads downloads;
        for (const auto& [index, business] : businessOfIndex)
            downloads.start({&canvas, QString::number(index), thumb(business), index});
        downloads.start({&canvas, QStringLiteral("0"), thumb(105), 0});
        downloads.start({&card, QStringLiteral("2"), thumb(103), ThumbnailDownloads::CardIndex});
        waitForAll(downloads);
        EXPECT_EQ(downloads.runningCount(), 0);
    }
    ASSERT_EQ(reports.size(), 5u);
    for (const ThumbnailDownloads::Report& report : reports) {
        const int business = report.url.section(u'/', -1).section(u'.', 0, 0).toInt();
        EXPECT_TRUE(report.url == thumb(business));
        EXPECT_EQ(report.bitmap, expected(business)) << qPrintable(report.url);
        if (report.index != 0)
            EXPECT_EQ(businessOfIndex.at(report.index), business);
    }
    ASSERT_EQ(cardImages.size(), 1u);
    EXPECT_EQ(cardImages[0], expected(103));
    EXPECT_EQ(LoadImageFileBitmap(ThumbnailDownloads::filePath(3)), expected(104));
    EXPECT_TRUE(QFile::exists(ThumbnailDownloads::filePath(ThumbnailDownloads::CardIndex)));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.part")}).isEmpty());
}

TEST_F(ThumbnailDownloadsTest, AFailedDownloadSaysSoAndLeavesNoFile) {
    ThumbnailDownloads downloads;
    downloads.start({&canvas, QStringLiteral("4"), portal.url(QStringLiteral("/thumb/x.jpg")), 4});
    portal.stop();
    downloads.start({&canvas, QStringLiteral("5"), thumb(101), 5});
    waitForAll(downloads);
    ASSERT_EQ(canvas.messages.size(), 2u);
    for (const MessageRecorder::Message& message : canvas.messages) {
        EXPECT_EQ(message.message, uint32_t(MsgThumbnailFailed));
        EXPECT_EQ(message.lParam, 0);
    }
    EXPECT_FALSE(QFile::exists(ThumbnailDownloads::filePath(4)));
    EXPECT_FALSE(QFile::exists(ThumbnailDownloads::filePath(5)));
    EXPECT_TRUE(reports.empty());
}
