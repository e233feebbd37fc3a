#pragma once

#include <string>

// One answer of the portal: HTTP status, content type and body bytes.
struct PortalReply {
    int status = 200;
    std::string contentType;
    std::string body;

    static PortalReply error(int status, const std::string& text) {
        return {status, "text/plain; charset=UTF-8", text + "\n"};
    }
};
