/*
 * Tests how the data folder is chosen and prepared. chooseFolder picks, in order: a --home option
 * (as two arguments or with "="), then ORVINA_HOME, then XDG_DATA_HOME plus "/orvina", then
 * "~/.local/share/orvina". initialise creates missing parent folders, and filePath joins a name
 * onto the chosen folder. Also tests ServiceHosts, which loads a default host and per-name
 * overrides from an ini file.
 */
#include "platform/DataDirectory.h"

#include "platform/ServiceHosts.h"
#include "support/TestHome.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The variables are set for the whole process, and the test unsets both before it ends.
TEST(DataDirectory, ChoosesHomeOptionThenEnvironment) {
    qputenv("ORVINA_HOME", "/tmp/from-env");
    qputenv("XDG_DATA_HOME", "/tmp/xdg");
    EXPECT_EQ(DataDirectory::chooseFolder({"orvina", "--home", "/tmp/opt"}), "/tmp/opt");
    EXPECT_EQ(DataDirectory::chooseFolder({"orvina", "--home=/tmp/eq"}), "/tmp/eq");
    EXPECT_EQ(DataDirectory::chooseFolder({"orvina"}), "/tmp/from-env");
    qunsetenv("ORVINA_HOME");
    EXPECT_EQ(DataDirectory::chooseFolder({"orvina"}), "/tmp/xdg/orvina");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory::chooseFolder({"orvina"}), QDir::homePath() + "/.local/share/orvina");
}

TEST(DataDirectory, CreatesAMissingFolder) {
    QTemporaryDir parent;
    const QString folder = parent.filePath("a/b/orvina");
    ASSERT_TRUE(DataDirectory::initialise({"orvina", "--home", folder}));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(DataDirectory::filePath("Orvina.ini"), folder + "/Orvina.ini");
}

TEST(DataDirectory, RefusesAFolderThatCannotBeMade) {
    TestHome home;
    home.write("file", "x");
    // "file" is a regular file, so no folder can be created beneath it.
    EXPECT_FALSE(DataDirectory::use(home.filePath("file/sub")));
}

TEST(ServiceHosts, DefaultAndOverrides) {
    TestHome home;
    home.write("Services.ini", "[hosts]\ndefault=127.0.0.1:8080\nyahoo=maps.example:81\n");
    ASSERT_TRUE(ServiceHosts::load(home.filePath("Services.ini")));
    EXPECT_EQ(ServiceHosts::host("yahoo"), "maps.example:81");
    EXPECT_EQ(ServiceHosts::host("search"), "127.0.0.1:8080");
    // Loading a file that does not exist returns false.
    EXPECT_FALSE(ServiceHosts::load(home.filePath("missing.ini")));
    ServiceHosts::useDefault("127.0.0.1:9");
    // After useDefault, even "yahoo", which had its own override, gets the new default.
    EXPECT_EQ(ServiceHosts::host("yahoo"), "127.0.0.1:9");
}
