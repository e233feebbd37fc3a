#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP peer of the tests' own on a free loopback port (127.0.0.1, or ::1 when asked), for what no
// good server does. Every connection, one after the other, plays the same script: read the
// request, send bytes, wait, then close (or reset).
class ScriptedServer {
public:
    struct Step {
        enum Kind { ReadRequest, Send, Wait, Reset, SendForever } kind;
        QByteArray bytes;
        int milliseconds = 0;
    };
    // Reads until the blank line that ends a request header (or until the client closes).
    static Step readRequest();
    static Step send(const QByteArray& bytes);
    static Step wait(int milliseconds);
    // Aborts the connection with a reset instead of an orderly close; ends the script.
    static Step reset();
    // Sends the bytes again and again, a pause between, until the client goes away: a peer that
    // never ends. Ends the script.
    static Step sendForever(const QByteArray& bytes, int pauseMilliseconds);

    enum class Address { IPv4, IPv6 };
    explicit ScriptedServer(std::vector<Step> script, Address address = Address::IPv4);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    bool isListening() const { return listener >= 0; }
    quint16 port() const { return listenPort; }
    QString host() const; // "127.0.0.1:PORT" or "[::1]:PORT"
    QString url(const QString& path) const;
    // What the latest client sent while the script read its request.
    QByteArray request() const;
    int connections() const { return accepted; }

private:
    void serve();
    void play(int connection);
    bool readRequestFrom(int connection);
    bool sendAll(int connection, const QByteArray& bytes);
    bool listen(Address address);
    enum class Wake { Ready, TimedOut, Stopping };
    // Waits for events on the descriptor; -1 milliseconds waits until ready or stopping.
    Wake waitFor(int descriptor, short events, int milliseconds) const;

    std::vector<Step> script;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    quint16 listenPort = 0;
    bool ipv6 = false;
    std::atomic<int> accepted{0};
    mutable std::mutex requestMutex;
    QByteArray lastRequest;
    std::thread thread;
};
