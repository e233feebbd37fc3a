#include "support/HttpClientTestSeam.h"

#include "net/HttpClient.h"

uint32_t HttpClientTestSeam::DownloadToFile(const QString& url, const QString& filePath,
                                            int waitMilliseconds) {
    return HttpClient::download(url, filePath, waitMilliseconds);
}
