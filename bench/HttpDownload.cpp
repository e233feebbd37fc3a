// 64 MiB from a local nginx, with a Content-Length and chunked: HttpClient against the curl
// program, run as a process (its time includes starting it).
#include "net/HttpClient.h"
#include "support/NginxServer.h"
#include "support/ProcessRun.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {
// 64 MiB is 67,108,864 bytes, a multiple of 4, so the quint32 fill below covers every byte.
constexpr qsizetype BodyBytes = 64 * 1024 * 1024;
const QString BodyName = QStringLiteral("body.bin");

QByteArray randomBody() {
    QByteArray bytes(BodyBytes, Qt::Uninitialized);
    // The fixed seed 7 gives the same body on every run; it is written as 16,777,216 words of four
    // bytes.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), BodyBytes / 4);
    return bytes;
}

enum class Framing { ContentLength, Chunked };
using Download = std::function<bool(const QString& url, const QString& file)>;

bool withHttpClient(const QString& url, const QString& file) {
    return HttpClient::DownloadToFile(url, file, HttpClient::AnswerKind::MapImage) ==
           HttpClient::Ok;
}

bool withCurl(const QString& url, const QString& file) {
    // -f makes curl exit non-zero on an HTTP error status and -s silences its progress output, so
    // only exit code 0 counts as a stored file.
    return runProcess(QStringLiteral("curl"), {"-s", "-f", "-o", file, url}).exitCode == 0;
}

void measure(benchmark::State& state, Framing framing, const Download& download) {
    NginxServer nginx;
    if (!nginx.isRunning()) {
        state.SkipWithError(nginx.errorText().toUtf8().constData());
        return;
    }
    // The body is stored once before timing; each iteration downloads into the same file and
    // overwrites it.
    nginx.writeFile(BodyName, randomBody());
    const QString url =
        framing == Framing::Chunked ? nginx.chunkedUrl(BodyName) : nginx.url(BodyName);
    QTemporaryDir folder;
    const QString file = folder.filePath(BodyName);
    for (auto _ : state) {
        if (!download(url, file)) {
            state.SkipWithError("download failed");
            return;
        }
    }
    // Only the last download's size is checked, after the loop.
    if (QFileInfo(file).size() != BodyBytes)
        state.SkipWithError("the stored file has the wrong size");
    state.SetBytesProcessed(state.iterations() * BodyBytes);
}

void HttpClientContentLength(benchmark::State& state) {
    measure(state, Framing::ContentLength, withHttpClient);
}
void HttpClientChunked(benchmark::State& state) {
    measure(state, Framing::Chunked, withHttpClient);
}
void CurlContentLength(benchmark::State& state) {
    measure(state, Framing::ContentLength, withCurl);
}
void CurlChunked(benchmark::State& state) {
    measure(state, Framing::Chunked, withCurl);
}
} // namespace

// Real time is needed because curl runs as a separate process whose work this thread's CPU time
// would not include.
BENCHMARK(HttpClientContentLength)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlContentLength)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HttpClientChunked)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlChunked)->UseRealTime()->Unit(benchmark::kMillisecond);
