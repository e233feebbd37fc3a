#include "canvas/ThumbnailDownloads.h"

#include "app/PrivateMessage.h"
#include "map/ImageDecoding.h"
#include "net/HttpClient.h"
#include "support/GuiApplication.h"
#include "support/MessageRecorder.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {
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
        EXPECT_EQ(HttpClient::DownloadToFile(thumb(business), file), HttpClient::Ok);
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
        downloads.waitForAll();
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
    downloads.waitForAll();
    ASSERT_EQ(canvas.messages.size(), 2u);
    for (const MessageRecorder::Message& message : canvas.messages) {
        EXPECT_EQ(message.message, uint32_t(MsgThumbnailFailed));
        EXPECT_EQ(message.lParam, 0);
    }
    EXPECT_FALSE(QFile::exists(ThumbnailDownloads::filePath(4)));
    EXPECT_FALSE(QFile::exists(ThumbnailDownloads::filePath(5)));
    EXPECT_TRUE(reports.empty());
}
