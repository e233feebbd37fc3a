#pragma once

#include "net/CancelToken.h"

#include <QImage>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QObject;

// The thumbnail workers: one thread per download of a result's picture into "Thumb%d.jpg",
// reporting with the blocking send: 0x4D2 when the picture is decoded, 0x4D3 (parameters 0)
// when it is not. For indexes 0 to 9 the second parameter of 0x4D2 is the address of a Report;
// for the business card's index 10 it is the address of the decoded QImage. Each worker is given
// its own copy of its request, so a second download cannot change the first one's.
class ThumbnailDownloads {
public:
    static constexpr int CardIndex = 10;

    struct Request {
        QObject* target = nullptr;
        QString tag;
        QString url;
        int index = 0;
    };
    // What a worker reports for indexes 0 to 9, valid during the message.
    struct Report {
        QImage bitmap;
        int index = 0;
        QString url;
    };

    // "Thumb%d.jpg" in the data directory.
    static QString filePath(int index);

    ThumbnailDownloads() = default;
    ThumbnailDownloads(const ThumbnailDownloads&) = delete;
    ThumbnailDownloads& operator=(const ThumbnailDownloads&) = delete;
    // Cancels the workers still running and waits for them.
    ~ThumbnailDownloads();

    void start(Request request);
    // Breaks off the downloads still running, handles events until every worker has reported,
    // then joins them. No download starts afterwards.
    void cancelAll();
    int runningCount() const;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    static void download(const Request& request, int serial, const CancelToken& cancel);
    void joinFinished();

    std::vector<Worker> workers;
    int nextSerial = 0;
    CancelToken cancel; // outlives the workers, which are joined before it goes
};
