/*
 * Runs the built program as a separate process with --home, --demo and --tour, and checks what it
 * leaves in the home folder. A first run must write a registry file naming the installed walk
 * file, switch GPS use on in the settings, and place twelve contact files. A second run must keep
 * the changes the user made in the folder meanwhile.
 */
#include "support/ProcessRun.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
ProcessResult tourDemo(const TestHome& home) {
    // The tour folder is temporary and is removed when the function returns, after the process has
    // ended.
    QTemporaryDir tour;
    return runProcess(QStringLiteral(ORVINA_PROGRAM_PATH),
                      {QStringLiteral("--home"), home.path(), QStringLiteral("--demo"),
                       QStringLiteral("--tour"), tour.path()});
}

QList<QByteArray> settingsLines(const TestHome& home) {
    // Split on '\n', so index 13 is the fourteenth line, which holds GPS use.
    return home.read(QStringLiteral("Orvina.ini")).split('\n');
}
} // namespace

TEST(DemoHome, ANewFolderGetsTheReplayedWalkGpsOnAndTheContacts) {
    TestHome home;
    const ProcessResult result = tourDemo(home);
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QByteArray registry = home.read(QStringLiteral("Registry.reg"));
    EXPECT_TRUE(registry.contains("\"CurrentDriver\"=\"DemoWalk\"")) << registry.constData();
    // The walk is the copy beside the programs, not the source tree's.
    EXPECT_TRUE(registry.contains("share/orvina/demo/walk.nmea")) << registry.constData();
    // The source tree's resources folder must not appear in the registry.
    EXPECT_FALSE(registry.contains(ORVINA_SOURCE_DIR "/resources")) << registry.constData();
    EXPECT_EQ(settingsLines(home).value(13), "1"); // GPS use
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("contacts")))
                  .entryList({QStringLiteral("*.vcf")}, QDir::Files)
                  .size(),
              12);
}

TEST(DemoHome, WhatTheUserChangedInTheFolderIsKept) {
    TestHome home;
    ASSERT_EQ(tourDemo(home).exitCode, 0);
    QList<QByteArray> lines = settingsLines(home);
    // GPS use is turned off, the registry is emptied and one contact file is removed; the second
    // run must leave all three as they are.
    lines[13] = "0";
    home.write(QStringLiteral("Orvina.ini"), lines.join('\n'));
    home.write(QStringLiteral("Registry.reg"), "");
    QFile::remove(home.filePath(QStringLiteral("contacts/01-kim-minjun.vcf")));

    ASSERT_EQ(tourDemo(home).exitCode, 0);
    EXPECT_EQ(settingsLines(home).value(13), "0");
    EXPECT_TRUE(home.read(QStringLiteral("Registry.reg")).isEmpty());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("contacts/01-kim-minjun.vcf"))));
}
