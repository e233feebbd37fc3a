/*
 * Builds the shared test setup for directory sync: a Qt application created once per test program,
 * the directory database opened in the test's home, and an AddressBook over the contact store and
 * that directory. Tests seed contacts with addContact and directory rows with insertRow, read the
 * table back with rows, and drive a SyncPass to its end with runPass. The PassRun lambdas capture
 * locals by reference, so they only fill the result while runPass is still on the stack.
 */
#include "DirectoryFixture.h"

#include "directory/DirectoryStatements.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
// QCoreApplication keeps argc by reference and argv by pointer, so both need static storage to
// outlive it.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "test_directory";
    static char* argv[] = {name, nullptr};
    // Only the first caller creates the application; an existing instance, of any kind, is reused.
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv); // lives for the whole test program
}
} // namespace

// contacts is built from home's path, which works because home is declared before contacts in the
// class.
DirectoryFixture::DirectoryFixture() : contacts(home.filePath(QStringLiteral("contacts"))) {
    ensureApplication();
    directory.open();
    // book is held by pointer so a test can destroy it early with book.reset().
    book = std::make_unique<AddressBook>(nullptr, contacts, directory);
}

Contact DirectoryFixture::addContact(const QString& last, const QString& first, const QString& city,
                                     const QString& state, const QString& street, bool home) {
    Contact contact;
    contact.lastName = last;
    contact.firstName = first;
    (home ? contact.home : contact.business) = {city, state, street};
    // create receives the contact by pointer, and callers read its oid afterwards to key a
    // matching directory row.
    EXPECT_TRUE(contacts.create(&contact));
    return contact;
}

void DirectoryFixture::insertRow(int32_t id, const QString& name, const QString& address) {
    // Seeded rows share fixed coordinates, so they differ only in ID, name and address.
    directory.execute(DirectoryStatements::insertSynced(QString::number(id), name, address,
                                                        QStringLiteral("37.500000"),
                                                        QStringLiteral("127.000000")));
}

QStringList DirectoryFixture::rows() {
    return directory
        .execute(QStringLiteral("select ID, Name, Address, Latitude, Longitude, FLAG, Sync from "
                                "Directory order by ID, Name"))
        .rows;
}

DirectoryFixture::PassRun DirectoryFixture::runPass(bool cancelAfterStart, SyncPass::Scope scope) {
    PassRun run;
    SyncPass pass(*book, nullptr, scope);
    QEventLoop loop;
    QObject::connect(&pass, &SyncPass::contactSynced,
                     [&](const ContactSyncOutcome& outcome) { run.outcomes.append(outcome); });
    QObject::connect(&pass, &SyncPass::progressChanged, [&](int bar, int shown, int) {
        run.barPositions.append(bar);
        run.shownPositions.append(shown);
    });
    QObject::connect(&pass, &SyncPass::finished, [&](bool completed) {
        run.completed = completed;
        loop.quit();
    });
    // A refused start returns at once, with completed false and no outcomes or positions recorded.
    run.started = pass.start();
    if (!run.started)
        return run;
    if (cancelAfterStart) {
        // Cancelling before the loop runs lets tests check that already started workers still
        // report.
        pass.cancel();
        pass.cancel(); // twice makes no difference
    }
    // If finished never comes, the timer ends the loop and the isRunning check below fails instead
    // of hanging.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a hung pass fails, never blocks
    loop.exec();
    EXPECT_FALSE(pass.isRunning());
    return run;
}
