// Downloads from a real nginx on loopback, with a Content-Length and chunked.
#include "net/HttpClient.h"
#include "platform/CodePage.h"
#include "support/NginxServer.h"
#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRandomGenerator>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {
// The largest answers the program takes.
constexpr HttpClient::AnswerKind Kind = HttpClient::AnswerKind::MapImage;

// Seeded, so each size gets the same bytes on every run. bounded(256) spans every byte value,
// including 0, CR and LF.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

class HttpClientNginx : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty program path means nginx was not found, and the fixture is skipped rather than
        // failed.
        if (NginxServer::program().isEmpty())
            GTEST_SKIP() << "nginx is not installed";
        nginx = std::make_unique<NginxServer>();
        // Each test gets its own server and TestHome, both created in SetUp.
        ASSERT_TRUE(nginx->isRunning()) << nginx->errorText().toStdString();
    }

    std::unique_ptr<NginxServer> nginx;
    TestHome home;
};

// Sizes around the 4000-byte block and beyond nginx's own buffers.
TEST_F(HttpClientNginx, BodiesAreStoredByteForByte) {
    // 1 and 11 are tiny, and 3999, 4000 and 4001 straddle the 4000-byte block. 65543 is 65536 + 7
    // and 1048579 is 1048576 + 3, so the last read past 64 KiB and 1 MiB is a partial one.
    for (const qsizetype size : {1, 11, 3999, 4000, 4001, 65543, 1048579}) {
        SCOPED_TRACE(size);
        // The size doubles as the seed, so each size gets different bytes.
        const QByteArray body = randomBytes(size, static_cast<quint32>(size));
        const QString name = QStringLiteral("file%1.bin").arg(size);
        ASSERT_TRUE(nginx->writeFile(name, body));
        // The same body is fetched through the plain location and then the chunked one, into
        // separate files.
        EXPECT_EQ(HttpClient::DownloadToFile(nginx->url(name), home.filePath("plain"), Kind),
                  HttpClient::Ok);
        EXPECT_EQ(home.read("plain"), body);
        EXPECT_EQ(
            HttpClient::DownloadToFile(nginx->chunkedUrl(name), home.filePath("chunked"), Kind),
            HttpClient::Ok);
        EXPECT_EQ(home.read("chunked"), body);
    }
}

// The chunked location really sends chunks, and the plain one a length.
TEST_F(HttpClientNginx, ServerSendsBothFramings) {
    ASSERT_TRUE(nginx->writeFile("a.txt", "some text"));
    // curl -D - prints the response headers to stdout while -o /dev/null drops the body, so only
    // the headers are searched.
    const ProcessResult chunked =
        runProcess("curl", {"-s", "-D", "-", "-o", "/dev/null", nginx->chunkedUrl("a.txt")});
    EXPECT_TRUE(chunked.out.contains("Transfer-Encoding: chunked")) << chunked.out.constData();
    const ProcessResult plain =
        runProcess("curl", {"-s", "-D", "-", "-o", "/dev/null", nginx->url("a.txt")});
    // "some text" is 9 bytes, hence Content-Length: 9.
    EXPECT_TRUE(plain.out.contains("Content-Length: 9")) << plain.out.constData();
}

TEST_F(HttpClientNginx, ExistingFileIsReplaced) {
    ASSERT_TRUE(nginx->writeFile("short.txt", "new"));
    // The old file is 10000 bytes and the answer 3, so any leftover tail of the old content would
    // show in the comparison.
    home.write("out", QByteArray(10000, 'o'));
    EXPECT_EQ(HttpClient::DownloadToFile(nginx->url("short.txt"), home.filePath("out"), Kind),
              HttpClient::Ok);
    EXPECT_EQ(home.read("out"), "new");
}

// The error page is no answer: nothing of it, nor the previous answer, is left under the name.
TEST_F(HttpClientNginx, MissingFileFailsAndLeavesNoFile) {
    // Both framings of nginx's 404 page must fail the same way and remove the file.
    for (const QString& url : {nginx->url("missing.png"), nginx->chunkedUrl("missing.png")}) {
        SCOPED_TRACE(url.toStdString());
        // The file is written again each round, because the previous round must have removed it.
        home.write("out", "previous answer");
        EXPECT_EQ(HttpClient::DownloadToFile(url, home.filePath("out"), Kind),
                  HttpClient::DownloadFailure);
        EXPECT_FALSE(QFile::exists(home.filePath("out")));
    }
}

// nginx compresses what a client accepts; the file holds the body as it was.
TEST_F(HttpClientNginx, GzipAnswerIsStoredDecoded) {
    // 2000 repeats of a short line compress well, so nginx has a reason to gzip it, and the Hangul
    // keeps multi-byte text in the comparison.
    const QByteArray text = QByteArray("<item>지도</item>\n").repeated(2000);
    ASSERT_TRUE(nginx->writeFile("answer.xml", text));
    EXPECT_EQ(HttpClient::DownloadToFile(nginx->gzipUrl("answer.xml"), home.filePath("out"),
                                         HttpClient::AnswerKind::XmlAnswer),
              HttpClient::Ok);
    EXPECT_EQ(home.read("out"), text);
}

// The path goes out as percent-encoded CP949 bytes; nginx decodes them to the same bytes.
TEST_F(HttpClientNginx, HangulNameReachesTheFileOfThoseBytes) {
    const QString name = QStringLiteral("지도 1.txt");
    // The name must have a CP949 form, since value() is taken from the conversion.
    const std::string cp949 = CodePage::fromUnicode(name).value();
    // The file is created through std::ofstream under the raw CP949 bytes, so the name on disk is
    // exactly the bytes nginx decodes the request path to.
    std::ofstream(nginx->filePath(QString()).toStdString() + cp949) << "map";
    EXPECT_EQ(HttpClient::DownloadToFile(nginx->url(name), home.filePath("out"), Kind),
              HttpClient::Ok);
    EXPECT_EQ(home.read("out"), "map");
}

TEST_F(HttpClientNginx, ConcurrentDownloads) {
    constexpr int Threads = 4;
    std::vector<QByteArray> bodies;
    for (int i = 0; i < Threads; ++i) {
        // Sizes 200000 to 200003 differ by one byte each, so a swapped output would show in the
        // comparison.
        bodies.push_back(randomBytes(200000 + i, static_cast<quint32>(i)));
        ASSERT_TRUE(nginx->writeFile(QStringLiteral("f%1").arg(i), bodies.back()));
    }
    // Each thread writes only its own slot, and the slots are read only after all threads are
    // joined.
    std::vector<uint32_t> results(Threads, 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        // Odd-numbered threads use the chunked location and even ones the plain, so both framings
        // run at the same time.
        const QString url = i % 2 ? nginx->chunkedUrl(QStringLiteral("f%1").arg(i))
                                  : nginx->url(QStringLiteral("f%1").arg(i));
        const QString file = home.filePath(QStringLiteral("out%1").arg(i));
        // url and file are captured by value because they are loop locals that end before the
        // thread may run.
        threads.emplace_back(
            [&results, i, url, file] { results[i] = HttpClient::DownloadToFile(url, file, Kind); });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < Threads; ++i) {
        EXPECT_EQ(results[i], HttpClient::Ok);
        EXPECT_EQ(home.read(QStringLiteral("out%1").arg(i)), bodies[i]);
    }
}
} // namespace
