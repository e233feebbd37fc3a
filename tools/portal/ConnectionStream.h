#pragma once

#include <chrono>
#include <httplib.h>

// One client connection as httplib reads and writes it, with limits a slow or hostile client
// cannot stretch: the whole request must arrive before a deadline, and its header may hold only
// so many bytes and lines. A read past any limit fails, and httplib then drops the connection.
class ConnectionStream : public httplib::Stream {
public:
    struct Limits {
        std::chrono::milliseconds requestTime;
        std::chrono::milliseconds writeTime;
        size_t headerBytes;
        int headerLines;
    };

    ConnectionStream(int socket, const Limits& limits);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return descriptor; }

private:
    using Clock = std::chrono::steady_clock;

    // Until the socket shows the events or the time runs out.
    bool waitFor(short events, Clock::time_point until) const;
    // Counts header bytes and lines; false once the header is past its limits.
    bool takeHeader(const char* bytes, size_t size);

    int descriptor;
    Limits limits;
    Clock::time_point requestDeadline;
    size_t headerBytes = 0;
    int headerLines = 0;
    bool headerDone = false;
    unsigned lastBytes = 0; // the latest four header bytes, to see CR LF CR LF
};
