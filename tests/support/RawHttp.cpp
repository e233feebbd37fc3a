/*
 * Speaks HTTP/1.1 over a plain socket to a loopback port. rawGet connects, sends a fixed request,
 * and reads until the server closes or ten seconds pass without data. It then splits the status,
 * the header block and the body, undoing chunked coding when the header names it.
 */
#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int connectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // Each receive waits at most ten seconds, so a server that keeps the connection open ends the
    // read instead of hanging the test.
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string readAll(int fd) {
    std::string data;
    char buffer[65536];
    for (;;) {
        // Stops on close, error or receive timeout, and returns whatever arrived so far.
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return data;
        data.append(buffer, size_t(got));
    }
}

std::string dechunk(const std::string& raw) {
    std::string body;
    size_t at = 0;
    for (;;) {
        const size_t lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return body;
        // strtoul stops at the first non-hex character, so chunk extensions are ignored; a size of
        // 0 marks the last chunk.
        const size_t size = std::strtoul(raw.c_str() + at, nullptr, 16);
        if (size == 0)
            return body;
        body.append(raw, lineEnd + 2, size);
        // Skips the data and its trailing CRLF: "5\r\nhello\r\n0\r\n\r\n" appends "hello" and
        // moves on to the line "0", which ends the loop.
        at = lineEnd + 2 + size + 2;
    }
}
} // namespace

bool RawHttpResponse::hasHeader(const std::string& line) const {
    // The header ends with the last header line's CRLF, so every header line except the status
    // line sits between CRLFs and must match as a whole line.
    return header.find("\r\n" + line + "\r\n") != std::string::npos;
}

RawHttpResponse rawGet(int port, const std::string& target) {
    RawHttpResponse response;
    const int fd = connectLoopback(port);
    if (fd < 0)
        return response;
    const std::string request =
        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nAccept: */*\r\nUA-CPU: ARM\r\nAccept-Encoding: gzip,deflate\r\nUser-Agent: "
        "Mozilla/4.0 (compatible; MSIE 6.0; Windows CE; PPC)\r\nConnection: Keep-Alive\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string raw = readAll(fd);
    ::close(fd);
    const size_t headerEnd = raw.find("\r\n\r\n");
    // Anything but an HTTP/1.1 status line with a complete header leaves status 0 and empty
    // fields.
    if (raw.compare(0, 9, "HTTP/1.1 ") != 0 || headerEnd == std::string::npos)
        return response;
    response.status = std::atoi(raw.c_str() + 9);
    // Kept up to and including the CRLF of the last header line, which hasHeader relies on.
    response.header = raw.substr(0, headerEnd + 2);
    response.chunked = response.hasHeader("Transfer-Encoding: chunked");
    const std::string rest = raw.substr(headerEnd + 4);
    response.body = response.chunked ? dechunk(rest) : rest;
    return response;
}
