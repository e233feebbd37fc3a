#pragma once

#include "ConnectionStream.h"

#include <httplib.h>

// httplib's server, hardened against clients that would starve it from loopback: each connection
// gets a few seconds to deliver its whole request, a request header is bounded in bytes and lines,
// and the listen queue takes a burst of hundreds of connections without turning any away.
class GuardedHttpServer : public httplib::Server {
public:
    static constexpr ConnectionStream::Limits Limits{std::chrono::seconds(5),
                                                     std::chrono::seconds(5), 16 * 1024, 100};
    static constexpr int Backlog = 1024;

    // After a bind: the listen queue the bind made, lengthened.
    bool lengthenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;
};
