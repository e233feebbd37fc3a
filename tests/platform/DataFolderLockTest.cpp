/*
 * Tests DataFolderLock, which claims a data folder by writing its process id and a newline into
 * FileName. A second lock on the same folder reports InUse and the holder's id, and leaves the
 * file untouched. The folder becomes free again once the holder is destroyed. A leftover file
 * holding a number, nothing, or text is taken over. A folder where the file cannot be made gives
 * Failed.
 */
#include "platform/DataFolderLock.h"

#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(DataFolderLock, TheSecondOnTheFolderSeesTheFirstsProcess) {
    TestHome home;
    {
        const DataFolderLock first(home.path());
        ASSERT_EQ(first.state(), DataFolderLock::Held);
        EXPECT_EQ(home.read(DataFolderLock::FileName), QByteArray::number(getpid()) + '\n');

        const DataFolderLock second(home.path());
        EXPECT_EQ(second.state(), DataFolderLock::InUse);
        EXPECT_EQ(second.owner(), getpid());
        // The one refused leaves the holder's file as it was.
        EXPECT_EQ(home.read(DataFolderLock::FileName), QByteArray::number(getpid()) + '\n');
    }
    // first and second went out of scope above, so a new lock on the folder gets Held.
    const DataFolderLock after(home.path());
    EXPECT_EQ(after.state(), DataFolderLock::Held);
}

TEST(DataFolderLock, AFileLeftByACrashedRunIsTakenOver) {
    // Three leftover contents: one numeric, one empty, one not a number. Each must be replaced by
    // this process's id.
    const QByteArray leftovers[] = {"4194303\n", "", "not a number"};
    for (const QByteArray& leftover : leftovers) {
        TestHome home;
        home.write(DataFolderLock::FileName, leftover);
        const DataFolderLock lock(home.path());
        EXPECT_EQ(lock.state(), DataFolderLock::Held) << leftover.constData();
        EXPECT_EQ(home.read(DataFolderLock::FileName), QByteArray::number(getpid()) + '\n');
    }
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileFails) {
    // The lock file cannot be created at this path, so the state is Failed.
    const DataFolderLock lock(QStringLiteral("/proc/orvina-no-such-folder"));
    EXPECT_EQ(lock.state(), DataFolderLock::Failed);
}
