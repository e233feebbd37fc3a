#pragma once

#include <QString>
#include <cstdint>

// The program's only way to the network: one HTTP/1.1 GET per call, body stored in a file.
class HttpClient {
public:
    static constexpr uint32_t Ok = 0;
    static constexpr uint32_t DownloadFailure = 0x800C0008;  // INET_E_DOWNLOAD_FAILURE
    static constexpr uint32_t ConnectionTimeout = 0x800C000B; // INET_E_CONNECTION_TIMEOUT
    static constexpr uint32_t HostNotResolved = 0xFFFFFFFF;
    static constexpr uint32_t OutOfMemory = 0x8007000E; // E_OUTOFMEMORY

    // Fetches an "http://host[:port]/path" URL into filePath (a full path). Blocks; 0 on success.
    static uint32_t DownloadToFile(const QString& url, const QString& filePath);
};
