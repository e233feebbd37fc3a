/*
 * Downloads one URL into a file through the program's own HttpClient. It prints the raw result
 * code in hex on stdout and, for any failure, adds a readable cause on stderr.
 */
#include "net/HttpClient.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {
// Three known failure codes get their own text; any other code that is not Ok gets the generic
// message.
const char* meaning(uint32_t result) {
    switch (result) {
    case HttpClient::DownloadFailure:
        return "download failed (bad URL, refused connection, error status or answer too large)";
    case HttpClient::ConnectionTimeout:
        return "the connection timed out or broke off";
    case HttpClient::HostNotResolved:
        return "the host name could not be resolved";
    default:
        return "download failed";
    }
}
} // namespace

int runFetch(const QStringList& arguments) {
    if (arguments.size() != 2) {
        std::fprintf(stderr, "orvina-cli: usage: fetch URL FILE\n");
        return 2;
    }
    // Turned into an absolute path here, so a relative name resolves against the current working
    // directory.
    const QString file = QFileInfo(arguments[1]).absoluteFilePath();
    // Any answer the program takes, so up to the size of a map image.
    const uint32_t result =
        HttpClient::DownloadToFile(arguments[0], file, HttpClient::AnswerKind::MapImage);
    // Printed for every result, Ok included, zero-padded to eight hex digits.
    std::printf("0x%08X\n", result);
    if (result == HttpClient::Ok)
        return 0;
    std::fprintf(stderr, "orvina-cli: %s: %s\n", qPrintable(arguments[0]), meaning(result));
    return 1;
}
