#pragma once

#include "platform/PortalProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The embedded portal on a free loopback port for one test or fixture; stopped on destruction.
// Extra arguments such as {"--latency", "200"} or {"--body", "chunked"} are passed on.
class PortalServer {
public:
    explicit PortalServer(const QStringList& extraArguments = {});

    bool isRunning() const { return process.isRunning(); }
    QString errorText() const { return process.errorText(); }
    // "127.0.0.1:PORT", the value for ServiceHosts::useDefault or Services.ini.
    QString hostAndPort() const { return process.hostAndPort(); }
    int port() const { return process.port(); }
    // "http://127.0.0.1:PORT" + pathAndQuery.
    QString url(const QString& pathAndQuery) const;
    // Points every service of this process at the portal.
    void useForAllServices() const;
    // The request log so far, one line per request.
    QByteArray log() const;
    // The log once it holds text at least count times, or after timeoutMs: the portal writes a
    // request's line after its answer, so a client may finish before the line is there.
    QByteArray logWith(const QByteArray& text, int count = 1, int timeoutMs = 5000) const;
    void stop() { process.stop(); }

private:
    QTemporaryDir logFolder;
    PortalProcess process;
};
