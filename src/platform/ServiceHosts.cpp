/*
 * Keeps a default host and per-service overrides in function-local statics. load fills them from
 * the [hosts] group of an ini file, useDefault fills them from one address, and host looks a
 * service up with the default as its fallback.
 */
#include "platform/ServiceHosts.h"

#include <QFileInfo>
#include <QSettings>

QString& ServiceHosts::defaultHost() {
    static QString host;
    return host;
}

QHash<QString, QString>& ServiceHosts::overrides() {
    static QHash<QString, QString> hosts;
    return hosts;
}

bool ServiceHosts::load(const QString& iniPath) {
    if (!QFileInfo(iniPath).isFile())
        return false;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("hosts"));
    // Both are cleared only once the file is known to exist, so a missing file keeps the previous
    // hosts.
    overrides().clear();
    defaultHost().clear();
    for (const QString& key : ini.childKeys()) {
        const QString value = ini.value(key).toString().trimmed();
        if (key == QLatin1String("default"))
            defaultHost() = value;
        else
            overrides().insert(key, value);
    }
    return true;
}

void ServiceHosts::useDefault(const QString& hostAndPort) {
    overrides().clear();
    defaultHost() = hostAndPort;
}

QString ServiceHosts::host(const QString& service) {
    // An unknown service, and every service when nothing was loaded, gets the default, which may
    // be empty.
    return overrides().value(service, defaultHost());
}
