/*
 * Runs the command-line program's "gps" command as a child process with a fresh home directory and
 * checks what it prints. A demo NMEA walk log is fed in two ways: directly with --replay, or
 * through a registry file that names a replay driver. A shared helper checks the single reading
 * printed for "--count 1". A table of bad invocations checks the exit code, the message on stderr
 * and that nothing reaches stdout.
 */
#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
// The path is fixed at build time from ORVINA_SOURCE_DIR, so the test reads the log straight from
// the source tree.
const QString Walk = QStringLiteral(ORVINA_SOURCE_DIR "/resources/demo/walk.nmea");

void expectWalkInformation(const ProcessResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString out = QString::fromUtf8(result.out);
    // The walk starts at Seoul City Hall with 7 of 12 satellites.
    EXPECT_TRUE(out.startsWith(QString::fromUtf8("현재좌표 : 37.566"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8(" / 126.97"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("\r\n배터리 : "))) << out.toStdString();
    // The battery and coordinate lines end in CRLF, but the satellite line ends in a bare LF. This
    // check pins that mix of line endings.
    EXPECT_TRUE(out.contains(QStringLiteral("%\r\nSatellite : 7/12\n"))) << out.toStdString();
    // "--count 1" must produce exactly one reading, not one per NMEA sentence.
    EXPECT_EQ(out.count(QString::fromUtf8("현재좌표")), 1);
}
} // namespace

TEST(GpsCommand, PrintsTheInformationAfterThePollFromAReplay) {
    TestHome home;
    expectWalkInformation(runCli(home.path(), {"gps", "--count", "1", "--replay", Walk}));
}

TEST(GpsCommand, UsesTheConfiguredSource) {
    TestHome home;
    // Registry.reg makes DemoWalk the current driver and gives it the same log as its ReplayFile.
    // Run without --replay, the command must therefore find the walk through the configured
    // driver.
    home.write("Registry.reg",
               "[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers]\n"
               "\"CurrentDriver\"=\"DemoWalk\"\n"
               "[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers\\DemoWalk]\n"
               "\"ReplayFile\"=\"" +
                   Walk.toUtf8() + "\"\n");
    expectWalkInformation(runCli(home.path(), {"gps", "--count", "1"}));
}

TEST(GpsCommand, RefusesBadArguments) {
    TestHome home;
    struct Row {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // An unreadable log exits with 1, while every usage error exits with 2. A valueless option, a
    // malformed host, two sources at once and an unknown option all count as usage errors.
    const Row rows[] = {
        {{"gps", "--replay", home.filePath("missing.nmea")}, 1, "cannot read the NMEA log"},
        {{"gps", "--count", "0"}, 2, "--count needs a positive number"},
        {{"gps", "--count"}, 2, "lacks its value"},
        {{"gps", "--gpsd", "a b"}, 2, "--gpsd needs HOST:PORT"},
        {{"gps", "--gpsd", "localhost", "--replay", Walk}, 2, "not both"},
        {{"gps", "--fast", "1"}, 2, "unknown option"},
    };
    for (const Row& row : rows) {
        const ProcessResult result = runCli(home.path(), row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.message;
        EXPECT_TRUE(result.err.contains(row.message)) << result.err.toStdString();
        // On every refusal stdout must stay empty.
        EXPECT_TRUE(result.out.isEmpty());
    }
}
