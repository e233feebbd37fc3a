/*
 * Turns registry values under the GPS drivers key into a source description, and builds the
 * matching GpsSource. The current driver's name selects a subkey. A replay file wins over a serial
 * port, which wins over a gpsd host; when none is usable, the default-constructed settings are
 * returned.
 */
#include "platform/GpsSourceSettings.h"

#include "platform/GpsdSource.h"
#include "platform/NmeaReplaySource.h"
#include "platform/NmeaSerialSource.h"

#include <QFile>
#include <QRegularExpression>

GpsSourceSettings GpsSourceSettings::fromRegistry(const Registry& registry) {
    const QString drivers = QLatin1String(DriversKey);
    const std::optional<QString> driver = registry.text(drivers, QStringLiteral("CurrentDriver"));
    // A missing CurrentDriver leaves the drivers key itself as the key that is read.
    const QString key = drivers + driver.value_or(QString());
    GpsSourceSettings settings;
    if (const auto file = registry.text(key, QStringLiteral("ReplayFile")))
        return replay(*file);
    if (const auto port = registry.text(key, QStringLiteral("CommPort"))) {
        settings.kind = Kind::Serial;
        settings.devicePath = devicePathForPort(registry, *port);
        // Baud falls back to DefaultBaud when the value is missing.
        settings.baud = registry.number(key, QStringLiteral("Baud")).value_or(DefaultBaud);
        return settings;
    }
    if (const auto host = registry.text(key, QStringLiteral("GpsdHost"))) {
        // A host that does not parse is passed over, and the default settings are returned.
        if (const auto parsed = parseGpsdAddress(*host))
            return *parsed;
    }
    return settings;
}

GpsSourceSettings GpsSourceSettings::gpsd(const QString& host, const QString& port) {
    GpsSourceSettings settings;
    settings.gpsdHost = host;
    settings.gpsdPort = port;
    return settings;
}

GpsSourceSettings GpsSourceSettings::replay(const QString& filePath) {
    GpsSourceSettings settings;
    settings.kind = Kind::Replay;
    settings.replayFile = filePath;
    return settings;
}

std::optional<GpsSourceSettings> GpsSourceSettings::parseGpsdAddress(const QString& address) {
    // Accepts a bracketed address of hex digits, colons and dots, or a name of letters, digits,
    // dots and hyphens, each with an optional port of up to five digits. "[::1]:2948" gives host
    // "::1" and port "2948"; "localhost" gets port 2947.
    static const QRegularExpression form(
        QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([A-Za-z0-9.\\-]+))(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return std::nullopt;
    const QString host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    const QString port = match.captured(3).isEmpty() ? QStringLiteral("2947") : match.captured(3);
    // A port of 0 or above 65535, such as "70000", is refused.
    if (port.toUInt() == 0 || port.toUInt() > 65535)
        return std::nullopt;
    return gpsd(host, port);
}

QString GpsSourceSettings::devicePathForPort(const Registry& registry, const QString& commPort) {
    // An absolute path is taken as the device itself.
    if (commPort.startsWith(QLatin1Char('/')))
        return commPort;
    static const QRegularExpression form(QStringLiteral("^COM([1-9][0-9]?):$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(commPort);
    if (!match.hasMatch())
        return QString();
    if (const auto mapped = registry.text(QLatin1String(PortsKey), commPort))
        return *mapped;
    // With no mapping under the ports key, COMn names the (n-1)th USB serial device: "COM3:" gives
    // /dev/ttyUSB2.
    return QStringLiteral("/dev/ttyUSB%1").arg(match.captured(1).toInt() - 1);
}

std::unique_ptr<GpsSource> GpsSourceSettings::createSource() const {
    switch (kind) {
    case Kind::Replay:
        return NmeaReplaySource::load(QFile::encodeName(replayFile).toStdString());
    case Kind::Serial:
        // A port that did not parse left devicePath empty, and then no source is made.
        if (devicePath.isEmpty())
            return nullptr;
        return std::make_unique<NmeaSerialSource>(QFile::encodeName(devicePath).toStdString(),
                                                  baud);
    case Kind::Gpsd:
        break;
    }
    // Gpsd settings, and any kind not handled above, connect to gpsd with the stored host and
    // port.
    return std::make_unique<GpsdSource>(gpsdHost.toStdString(), gpsdPort.toStdString());
}
