#pragma once

#include <string>

// One GET on a fresh loopback connection, sent byte for byte as the program's own client sends
// it (its fixed header block included), read until the server closes.
struct RawHttpResponse {
    int status = 0;
    std::string header;
    std::string body;
    bool chunked = false;

    bool hasHeader(const std::string& line) const;
};

// target: the request target exactly as it goes on the wire ("/path?query", raw bytes allowed).
RawHttpResponse rawGet(int port, const std::string& target);
