#pragma once

#include "net/HttpClient.h"

#include <QString>
#include <cstdint>

// Runs downloads with shorter waits than the program's 10 seconds per step and 60 per download,
// so tests of stalled and endless peers stay fast.
class HttpClientTestSeam {
public:
    static uint32_t DownloadToFile(const QString& url, const QString& filePath,
                                   int waitMilliseconds,
                                   int downloadMilliseconds = HttpClient::DownloadMilliseconds,
                                   HttpClient::AnswerKind kind = HttpClient::AnswerKind::MapImage);
};
