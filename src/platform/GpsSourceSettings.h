#pragma once

#include "platform/GpsSource.h"
#include "platform/Registry.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// Which source the GPS service reads, as the registry configures it. The current driver's key
// (Drivers\ followed by CurrentDriver) decides: "ReplayFile" plays an NMEA log, "CommPort" reads
// a serial device at "Baud", otherwise gpsd at "GpsdHost" (default localhost:2947). A port
// "COMn:" is looked up under PortsKey, else taken as /dev/ttyUSB{n-1}.
struct GpsSourceSettings {
    static constexpr const char* DriversKey =
        "System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers\\";
    static constexpr const char* PortsKey = "Orvina\\Serial Ports";
    static constexpr uint32_t DefaultBaud = 4800;

    enum class Kind { Gpsd, Serial, Replay };

    Kind kind = Kind::Gpsd;
    QString gpsdHost = QStringLiteral("localhost");
    QString gpsdPort = QStringLiteral("2947");
    QString devicePath;
    uint32_t baud = DefaultBaud;
    QString replayFile;

    static GpsSourceSettings fromRegistry(const Registry& registry);
    static GpsSourceSettings gpsd(const QString& host, const QString& port);
    static GpsSourceSettings replay(const QString& filePath);
    // "host:port", "host" or "[v6address]:port"; nullopt when malformed.
    static std::optional<GpsSourceSettings> parseGpsdAddress(const QString& address);
    // The device of a port text: "COMn:" through the registry, or an absolute path as it is.
    // Empty when the text is neither.
    static QString devicePathForPort(const Registry& registry, const QString& commPort);

    // A new source, or null when this one can never deliver (unreadable log, unknown port).
    std::unique_ptr<GpsSource> createSource() const;
};
