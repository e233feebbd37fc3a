#pragma once

#include "directory/AddressBook.h"
#include "directory/ContactSyncOutcome.h"
#include "directory/DirectoryStore.h"
#include "directory/SyncPass.h"
#include "platform/ContactStore.h"
#include "support/TestHome.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>

// A data directory with an open directory, a contact store and an address book over both, and
// a way to run a pass to its end on an event loop, as the sync page does.
class DirectoryFixture : public testing::Test {
protected:
    struct PassRun {
        bool started = false;
        bool completed = false;
        QList<ContactSyncOutcome> outcomes;
        QList<int> barPositions; // after the start, then after each report
        QList<int> shownPositions;
    };

    DirectoryFixture();

    Contact addContact(const QString& last, const QString& first, const QString& city,
                       const QString& state, const QString& street, bool home = false);
    void insertRow(int32_t id, const QString& name, const QString& address);
    // Row texts "ID;Name;Address;Latitude;Longitude;FLAG;Sync;" ordered by ID.
    QStringList rows();
    // Runs a pass; cancelAfterStart presses cancel at once.
    PassRun runPass(bool cancelAfterStart = false, SyncPass::Scope scope = SyncPass::EveryContact);

    TestHome home;
    DirectoryStore directory;
    ContactStore contacts;
    std::unique_ptr<AddressBook> book;
};
