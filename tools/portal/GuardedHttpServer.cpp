#include "GuardedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

bool GuardedHttpServer::lengthenBacklog() {
    // Listening again on a listening socket changes only the length of its queue.
    return svr_sock_ >= 0 && ::listen(svr_sock_, Backlog) == 0;
}

// The program opens one connection per request and, after a chunked body, waits for the close:
// one request per connection, answered with "Connection: close".
bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, Limits);
    bool closed = false;
    const bool answered = process_request(stream, true, closed, {});
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return answered;
}
