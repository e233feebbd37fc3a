#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One running orvina-portal: started with "--port 0", it prints "listening on 127.0.0.1:PORT"
// as its first line. Stopped when this object goes.
class PortalProcess {
public:
    PortalProcess() = default;
    ~PortalProcess();
    PortalProcess(const PortalProcess&) = delete;
    PortalProcess& operator=(const PortalProcess&) = delete;

    // Starts the program with "--port 0" and the extra arguments, its request log going to
    // logPath (discarded when empty), and waits for its first line. False, with the reason in
    // errorText(), when it does not start or does not report a port in time.
    bool start(const QString& program, const QStringList& extraArguments = {},
               const QString& logPath = QString(), int timeoutMs = 15000);
    void stop();

    bool isRunning() const { return process.state() == QProcess::Running; }
    // "127.0.0.1:PORT", empty when not running.
    QString hostAndPort() const { return address; }
    int port() const;
    QString errorText() const { return error; }

    // The "127.0.0.1:PORT" of a first line, empty when the line is not one.
    static QString addressFromLine(const QByteArray& line);

private:
    bool fail(const QString& reason);

    QProcess process;
    QString address;
    QString error;
};
