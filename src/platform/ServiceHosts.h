#pragma once

#include <QHash>
#include <QString>

// Where each web service lives: "Services.ini" in the data directory, group [hosts], with
// default=HOST[:PORT] for every service and naver, yahoo, google, paran, daum, coordconverter,
// geocode, rgc, search overriding it for one service.
class ServiceHosts {
public:
    static constexpr const char* FileName = "Services.ini";

    // Reads the file; false when it does not exist (the embedded portal is then used).
    static bool load(const QString& iniPath);
    // Points every service at one host, as for the embedded portal.
    static void useDefault(const QString& hostAndPort);
    // "host" or "host:port" of a service; empty when nothing is configured.
    static QString host(const QString& service);

private:
    static QString& defaultHost();
    static QHash<QString, QString>& overrides();
};
