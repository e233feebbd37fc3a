/*
 * Wraps a PortalProcess whose request log goes to a temporary folder of its own, and reads that
 * log back for tests, polling when a line may still be on its way.
 */
#include "support/PortalServer.h"

#include "platform/ServiceHosts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

PortalServer::PortalServer(const QStringList& extraArguments) {
#ifdef ORVINA_PORTAL_PATH
    // Started only when the build defines the portal path; otherwise the arguments go unused and
    // no process is started.
    process.start(QStringLiteral(ORVINA_PORTAL_PATH), extraArguments,
                  logFolder.filePath(QStringLiteral("portal.log")));
#else
    Q_UNUSED(extraArguments);
#endif
}

QString PortalServer::url(const QString& pathAndQuery) const {
    return QStringLiteral("http://") + hostAndPort() + pathAndQuery;
}

void PortalServer::useForAllServices() const {
    ServiceHosts::useDefault(hostAndPort());
}

QByteArray PortalServer::log() const {
    QFile file(logFolder.filePath(QStringLiteral("portal.log")));
    // Gives an empty result when the file cannot be opened, as before the portal has written
    // anything.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PortalServer::logWith(const QByteArray& text, int count, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray current = log();
    // Rereads every 20 milliseconds; on timeout the last read is returned as it is, so the caller
    // still has to check the count.
    while (current.count(text) < count && !deadline.hasExpired()) {
        QThread::msleep(20);
        current = log();
    }
    return current;
}
