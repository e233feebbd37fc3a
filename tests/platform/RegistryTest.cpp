/*
 * Checks Registry, a key and value store kept as a .reg-style text file in the test home, and
 * GpsSourceSettings, which picks the GPS source from it. Registry::load supplies a default
 * CurrentDriver of SystemGps only when the file is missing. setText and setNumber change keys in
 * memory, and save writes bracketed sections of quoted strings and dword values. Lookups ignore
 * case and a trailing backslash, and a value read as the wrong type is absent. GpsSourceSettings
 * reads the current driver's section to choose gpsd, a serial port or a replay file.
 */
#include "platform/Registry.h"

#include "platform/GpsSourceSettings.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
// The drivers key path ends in a backslash, so a driver name can be appended directly, as in
// Drivers + "SystemGps".
const QString Drivers = QString::fromLatin1(GpsSourceSettings::DriversKey);
} // namespace

TEST(Registry, MissingFileGivesTheDefaultDriver) {
    TestHome home;
    const Registry registry = Registry::load();
    EXPECT_EQ(registry.text(Drivers, "CurrentDriver"), QString("SystemGps"));
    // The default holds only CurrentDriver; the driver's own key has no values.
    EXPECT_EQ(registry.text(Drivers + "SystemGps", "CommPort"), std::nullopt);
}

TEST(Registry, PortPageWriteRoundTrips) {
    TestHome home;
    Registry registry = Registry::load();
    // The driver name is read from the registry, so the write lands under whichever driver is
    // current.
    const QString driver = registry.text(Drivers, "CurrentDriver").value();
    registry.setText(Drivers + driver, "CommPort", "COM10:");
    registry.setNumber(Drivers + driver, "Baud", 115200);
    ASSERT_TRUE(registry.save());

    const QByteArray file = home.read(Registry::FileName);
    // 115200 is 0x1c200, which is written as eight hex digits after dword:.
    EXPECT_TRUE(file.contains("[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers]\n"
                              "\"CurrentDriver\"=\"SystemGps\"\n"));
    EXPECT_TRUE(
        file.contains("[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers\\SystemGps]\n"
                      "\"CommPort\"=\"COM10:\"\n\"Baud\"=dword:0001c200\n"));

    const Registry again = Registry::load();
    // A different case and a trailing backslash still find the key and value written above.
    EXPECT_EQ(again.text(Drivers + "systemgps\\", "commport"), QString("COM10:"));
    EXPECT_EQ(again.number(Drivers + "SystemGps", "Baud"), 115200u);
    // A value stored as a number is absent when read as text.
    EXPECT_EQ(again.text(Drivers + "SystemGps", "Baud"), std::nullopt); // a number, not a text
}

TEST(Registry, ReadsEscapesAndSkipsBrokenLines) {
    TestHome home;
    // CRLF line ends are accepted. A value before any bracketed key, a dword that is not eight hex
    // digits and an unclosed string are each dropped, and reading goes on. A backslash escapes a
    // quote or a backslash inside a string. 0x2580 is 9600.
    home.write(Registry::FileName, "; comment\r\n"
                                   "\"Orphan\"=\"no key yet\"\r\n"
                                   "[Orvina\\Test]\r\n"
                                   "\"Quoted\"=\"a \\\"b\\\" c\\\\d\"\r\n"
                                   "\"Short\"=dword:12\r\n"
                                   "\"Bad\"=dword:zzzzzzzz\r\n"
                                   "\"Open\"=\"unterminated\r\n"
                                   "\"Number\"=dword:00002580\r\n");
    const Registry registry = Registry::load();
    EXPECT_EQ(registry.text("Orvina\\Test", "Quoted"), QString("a \"b\" c\\d"));
    EXPECT_EQ(registry.number("Orvina\\Test", "Number"), 9600u);
    for (const char* name : {"Orphan", "Short", "Bad", "Open"}) {
        EXPECT_EQ(registry.text("Orvina\\Test", name), std::nullopt) << name;
        EXPECT_EQ(registry.number("Orvina\\Test", name), std::nullopt) << name;
    }
    // A registry file that exists but lacks the drivers key gets no default driver.
    EXPECT_EQ(registry.text(Drivers, "CurrentDriver"), std::nullopt); // no defaults in a file
}

TEST(GpsSourceSettings, ChosenByTheCurrentDriversKey) {
    struct Row {
        const char* what;
        QByteArray driverValues;
        GpsSourceSettings::Kind kind;
        QString device;
        uint32_t baud;
        QString gpsd;
    };
    // With no values the result is gpsd at localhost:2947, and GpsdHost replaces that address. A
    // CommPort such as COM10: is mapped through the Serial Ports key. An unlisted COM4: becomes
    // /dev/ttyUSB3, a /dev path is used as given, and LPT1: gives no device. ReplayFile wins over
    // CommPort. Baud stays 4800 unless it is set.
    const Row rows[] = {
        {"nothing: gpsd", "", GpsSourceSettings::Kind::Gpsd, "", 4800, "localhost:2947"},
        {"gpsd elsewhere", "\"GpsdHost\"=\"127.0.0.1:3000\"", GpsSourceSettings::Kind::Gpsd, "",
         4800, "127.0.0.1:3000"},
        {"port and speed", "\"CommPort\"=\"COM4:\"\n\"Baud\"=dword:00002580",
         GpsSourceSettings::Kind::Serial, "/dev/ttyUSB3", 9600, ""},
        {"mapped port", "\"CommPort\"=\"COM10:\"", GpsSourceSettings::Kind::Serial, "/dev/rfcomm0",
         4800, ""},
        {"device path", "\"CommPort\"=\"/dev/ttyACM0\"", GpsSourceSettings::Kind::Serial,
         "/dev/ttyACM0", 4800, ""},
        {"not a port", "\"CommPort\"=\"LPT1:\"", GpsSourceSettings::Kind::Serial, "", 4800, ""},
        {"replay", "\"ReplayFile\"=\"/tmp/walk.nmea\"\n\"CommPort\"=\"COM1:\"",
         GpsSourceSettings::Kind::Replay, "", 4800, ""},
    };
    for (const Row& row : rows) {
        TestHome home;
        home.write(Registry::FileName,
                   "[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers]\n"
                   "\"CurrentDriver\"=\"Mine\"\n"
                   "[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers\\Mine]\n" +
                       row.driverValues +
                       "\n[Orvina\\Serial Ports]\n\"COM10:\"=\"/dev/rfcomm0\"\n");
        const GpsSourceSettings settings = GpsSourceSettings::fromRegistry(Registry::load());
        EXPECT_EQ(settings.kind, row.kind) << row.what;
        EXPECT_EQ(settings.devicePath, row.device) << row.what;
        EXPECT_EQ(settings.baud, row.baud) << row.what;
        if (row.kind == GpsSourceSettings::Kind::Gpsd)
            EXPECT_EQ(settings.gpsdHost + ":" + settings.gpsdPort, row.gpsd) << row.what;
        // A serial choice without a device path cannot build a source, so createSource gives null.
        if (row.kind == GpsSourceSettings::Kind::Serial && row.device.isEmpty())
            EXPECT_EQ(settings.createSource(), nullptr) << row.what;
    }
}

TEST(GpsSourceSettings, GpsdAddresses) {
    // A missing port becomes 2947, and a bracketed IPv6 host loses its brackets. Port 0, a port
    // over 65535, a space, an empty text and an empty port are each refused.
    const std::pair<const char*, const char*> rows[] = {
        {"localhost", "localhost:2947"},
        {"127.0.0.1:3001", "127.0.0.1:3001"},
        {"[::1]:3002", "::1:3002"},
        {"gps.local:0", nullptr},
        {"host:70000", nullptr},
        {"a b:1", nullptr},
        {"", nullptr},
        {"host:", nullptr},
    };
    for (const auto& [text, expected] : rows) {
        const auto parsed = GpsSourceSettings::parseGpsdAddress(text);
        if (!expected) {
            EXPECT_EQ(parsed, std::nullopt) << text;
            continue;
        }
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->gpsdHost + ":" + parsed->gpsdPort, expected);
    }
}
