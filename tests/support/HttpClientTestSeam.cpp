/*
 * Forwards to HttpClient::download with a TransferWait built from the caller's step and download
 * limits and the token CancelToken::current returns, and passes back download's result.
 */
#include "support/HttpClientTestSeam.h"

#include "net/CancelToken.h"
#include "net/TransferWait.h"

uint32_t HttpClientTestSeam::DownloadToFile(const QString& url, const QString& filePath,
                                            int waitMilliseconds, int downloadMilliseconds,
                                            HttpClient::AnswerKind kind) {
    return HttpClient::download(
        url, filePath, kind,
        TransferWait(waitMilliseconds, downloadMilliseconds, CancelToken::current()));
}
