/*
 * Runs each thumbnail download on a thread of its own and keeps each thread until it is joined.
 * start first joins the workers that are done and then launches a new one. That worker downloads
 * to a part file named by its serial, decodes it, moves it into place and reports to the request's
 * target. Each worker has a shared done flag, so joinFinished and runningCount can see finished
 * threads without blocking.
 */
#include "canvas/ThumbnailDownloads.h"

#include "app/PrivateMessage.h"
#include "map/ImageDecoding.h"
#include "net/HttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int WaitSliceMs = 20;
} // namespace

QString ThumbnailDownloads::filePath(int index) {
    return DataDirectory::filePath(QString::asprintf("Thumb%d.jpg", index));
}

ThumbnailDownloads::~ThumbnailDownloads() {
    cancelAll();
}

void ThumbnailDownloads::start(Request request) {
    joinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    const int serial = nextSerial++;
    // The flag is held through a shared pointer, so the flag is still there after the Worker entry
    // moves inside the vector.
    std::thread thread([request = std::move(request), serial, done, &token = cancel] {
        download(request, serial, token);
        done->store(true);
    });
    workers.push_back({std::move(thread), std::move(done)});
}

// Two workers of one index may run at once (the selection came back to it): each writes its own
// file and moves it into place whole, and decodes its own bytes.
void ThumbnailDownloads::download(const Request& request, int serial, const CancelToken& cancel) {
    const CancelToken::Scope cancelScope(cancel);
    const QString target = filePath(request.index);
    const QString part = target + QString::asprintf(".%d.part", serial);
    if (HttpClient::DownloadToFile(request.url, part, HttpClient::AnswerKind::Thumbnail) !=
        HttpClient::Ok) {
        QFile::remove(part);
        sendMessage(request.target, MsgThumbnailFailed, 0, 0);
        return;
    }
    Report report{LoadImageFileBitmap(part), request.index, request.url};
    // The bitmap is decoded from the part file before the rename, so the target name only receives
    // a whole download.
    std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData());
    if (report.bitmap.isNull()) {
        sendMessage(request.target, MsgThumbnailFailed, 0, 0);
        return;
    }
    // The address points to a local of this worker, which stays valid only while the blocking send
    // is handled.
    const intptr_t record =
        request.index == CardIndex ? intptr_t(&report.bitmap) : intptr_t(&report);
    sendMessage(request.target, MsgThumbnailReady, 0, record);
}

void ThumbnailDownloads::joinFinished() {
    auto finished = [](Worker& worker) {
        if (!worker.done->load())
            return false;
        worker.thread.join();
        return true;
    };
    workers.erase(std::remove_if(workers.begin(), workers.end(), finished), workers.end());
}

void ThumbnailDownloads::cancelAll() {
    cancel.cancel();
    // Events are handled while waiting because each worker reports with a blocking send, and that
    // send needs the receiving side to keep running.
    while (runningCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, WaitSliceMs);
    joinFinished();
}

int ThumbnailDownloads::runningCount() const {
    return int(std::count_if(workers.begin(), workers.end(),
                             [](const Worker& worker) { return !worker.done->load(); }));
}
