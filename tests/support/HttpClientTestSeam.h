#pragma once

#include <QString>
#include <cstdint>

// Runs downloads with a shorter wait than the program's 10 seconds, so tests of stalled peers
// stay fast.
class HttpClientTestSeam {
public:
    static uint32_t DownloadToFile(const QString& url, const QString& filePath,
                                   int waitMilliseconds);
};
