// Clients that would starve the portal from loopback: connections that dribble their request,
// headers without end, and a burst of hundreds of requests at once.
#include "PortalTestSupport.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
const std::string converter = "/service/coordconverter.php?appid=a&x=126.97693200000"
                              "&y=37.56482500000&before=WGS&after=KTM&output=xml";

std::string requestText(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
}

// A connected loopback socket, or -1; non-blocking when asked, the connect then still going on.
int connectTo(int port, bool nonBlocking = false) {
    const int fd =
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed or reset the connection; what it sent before is read away.
bool closedByServer(int fd, int waitMilliseconds) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, waitMilliseconds) <= 0)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0)
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
}

class PortalGuard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText()); }
    PortalServer portal;
};
} // namespace

// Twenty connections that send their request a byte now and then hold a worker each, yet a normal
// request is answered while they are still open; each of them is dropped after its few seconds.
TEST_F(PortalGuard, SlowClientsDoNotStarveOthers) {
    std::vector<int> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(connectTo(portal.port()));
        ASSERT_GE(slow.back(), 0);
        ASSERT_EQ(::send(slow.back(), "GET /", 5, MSG_NOSIGNAL), 5);
    }
    const RawHttpResponse normal = rawGet(portal.port(), converter);
    EXPECT_EQ(normal.status, 200);
    for (const int fd : slow)
        EXPECT_FALSE(closedByServer(fd, 0)); // the normal answer did not wait for them
    QElapsedTimer timer;
    timer.start();
    for (const int fd : slow) {
        bool closed = false;
        while (!(closed = closedByServer(fd, 200)) && timer.elapsed() < 30000)
            ::send(fd, "x", 1, MSG_NOSIGNAL); // dribbling does not keep it open
        EXPECT_TRUE(closed);
        ::close(fd);
    }
}

// A header of endless lines, or of too many, is refused long before it ends; a normal one of
// the same portal is answered.
TEST_F(PortalGuard, HeadersAreBoundedInSizeAndCount) {
    const struct {
        const char* name;
        std::string line;
    } rows[] = {{"LongLines", "X-Filler: " + std::string(4000, 'a') + "\r\n"},
                {"ManyShortLines", "X-A: b\r\n"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int fd = connectTo(portal.port());
        ASSERT_GE(fd, 0);
        const timeval stall{10, 0}; // a portal that neither reads nor closes fails, not hangs
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
        const std::string start = "GET " + converter + " HTTP/1.1\r\n";
        ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        size_t sent = 0;
        while (sent < (100u << 20) &&
               ::send(fd, row.line.data(), row.line.size(), MSG_NOSIGNAL) > 0)
            sent += row.line.size();
        // Far less than the 100 MB tried: what the socket buffers held when the portal hung up.
        EXPECT_LT(sent, 16u << 20);
        char answer[16] = {};
        ::recv(fd, answer, sizeof answer - 1, MSG_DONTWAIT);
        EXPECT_EQ(std::string(answer).find("200"), std::string::npos) << answer;
        ::close(fd);
    }
    EXPECT_EQ(rawGet(portal.port(), converter).status, 200);
}

// Five hundred clients connect at once and each sends its request: every one gets an answer, none
// is turned away or reset.
TEST_F(PortalGuard, FiveHundredConcurrentRequestsAreAnswered) {
    constexpr int Clients = 500;
    const std::string request = requestText(converter);
    std::vector<pollfd> clients;
    for (int i = 0; i < Clients; ++i) {
        const int fd = connectTo(portal.port(), true);
        ASSERT_GE(fd, 0) << "client " << i;
        clients.push_back({fd, POLLOUT, 0});
    }
    std::vector<std::string> answers(Clients);
    std::vector<bool> done(Clients, false);
    int open = Clients;
    QElapsedTimer timer;
    timer.start();
    while (open > 0 && timer.elapsed() < 120000) {
        ::poll(clients.data(), clients.size(), 1000);
        for (int i = 0; i < Clients; ++i) {
            pollfd& client = clients[i];
            if (done[i] || client.revents == 0)
                continue;
            if (client.events == POLLOUT) { // connected: the whole request fits the buffer
                EXPECT_EQ(::send(client.fd, request.data(), request.size(), MSG_NOSIGNAL),
                          ssize_t(request.size()))
                    << "client " << i << ": " << std::strerror(errno);
                client.events = POLLIN;
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                answers[i].append(buffer, size_t(got));
                continue;
            }
            EXPECT_EQ(got, 0) << "client " << i << ": " << std::strerror(errno);
            done[i] = true;
            client.events = 0;
            --open;
        }
    }
    int answered = 0;
    for (int i = 0; i < Clients; ++i) {
        answered += answers[i].rfind("HTTP/1.1 200 ", 0) == 0 ? 1 : 0;
        ::close(clients[i].fd);
    }
    EXPECT_EQ(answered, Clients);
}
