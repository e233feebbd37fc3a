// Arbitrary bytes as a URL in the ANSI code page: an accepted host can neither break the request
// nor smuggle credentials, and host and path are the URL's own text.
#include "net/HttpClient.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    std::string host;
    std::string path;
    if (!HttpClient::SplitUrl(url, &host, &path))
        return 0;
    for (const unsigned char c : host) {
        if (c < 0x20 || c == 0x7F || c == ' ' || c == '@' || c == '/')
            __builtin_trap();
    }
    if (url.find("http://" + host + '/' + path) == std::string::npos)
        __builtin_trap();
    return 0;
}
