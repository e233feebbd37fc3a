#include "support/PortalServer.h"

#include "platform/ServiceHosts.h"

#include <QFile>

PortalServer::PortalServer(const QStringList& extraArguments) {
#ifdef ORVINA_PORTAL_PATH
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
