/*
 * Tests the "settings" command and the global switches. In an empty home, "settings" writes
 * Orvina.ini with default values and prints named values. --help and --version succeed, and an
 * unknown command exits with 2.
 */
#include "support/ProcessRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliSettings, EmptyHomeGetsTheDefaultFile) {
    QTemporaryDir home;
    const ProcessResult result = runCli(home.path(), {"settings"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(result.out.contains("mapProvider=2\n"));
    EXPECT_TRUE(result.out.contains("gpsBaudRate=9600\n"));
    QFile file(home.filePath("Orvina.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds one value per line, in a fixed order, 16 lines in all, and it ends with two
    // empty values. The printed gpsBaudRate of 9600 is the seventh line.
    EXPECT_EQ(file.readAll(), "1007\n1\n0\n0\n0\n1\n9600\n0.000000\n0.000000\n0\n2\n0\n0\n0\n\n\n");
}

TEST(CliSettings, HelpAndVersion) {
    QTemporaryDir home;
    const ProcessResult help = runCli(home.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("settings"));
    const ProcessResult version = runCli(home.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.contains("2.2 Build 48"));
    EXPECT_EQ(runCli(home.path(), {"no-such-command"}).exitCode, 2);
}
