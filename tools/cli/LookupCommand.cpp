/*
 * Looks up one acquaintance by id through AddressBook::lookup, which hands the details to
 * printAcquaintance. The calls counter travels as the opaque context pointer and shows whether
 * anything was found at all. Lookup's boolean result tells which source answered.
 */
#include "directory/AddressBook.h"
#include "directory/DirectoryStore.h"

#include <QImage>
#include <QStringList>
#include <cstdio>

namespace {
// The signature must match what AddressBook::lookup calls; calls is the int counter passed in
// through the void pointer.
void printAcquaintance(int32_t id, const QString& name, const QString& company,
                       const QString& address, const QString& email, const QString& mobilePhone,
                       const QString& businessPhone, const QString& homePhone,
                       const QImage& picture, int flag, void* calls) {
    ++*static_cast<int*>(calls);
    std::printf("id: %d\nname: %s\ncompany: %s\naddress: %s\nemail: %s\n", id, qPrintable(name),
                qPrintable(company), qPrintable(address), qPrintable(email));
    std::printf("mobile: %s\nbusiness phone: %s\nhome phone: %s\n", qPrintable(mobilePhone),
                qPrintable(businessPhone), qPrintable(homePhone));
    // A null image prints "none"; any other picture prints its width and height.
    if (picture.isNull())
        std::printf("picture: none\n");
    else
        std::printf("picture: %dx%d\n", picture.width(), picture.height());
    std::printf("flag: %d\n", flag);
}
} // namespace

int runLookup(const QStringList& arguments) {
    bool ok = false;
    // Exactly one argument is accepted. A wrong count leaves ok false, and so does a non-number,
    // so both print usage; "0" is a valid id.
    const int32_t id = arguments.size() == 1 ? arguments[0].toInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: orvina-cli lookup ID\n");
        return 2;
    }
    DirectoryStore::Instance().open(); // without it only the contact store answers
    AddressBook book(nullptr);
    int calls = 0;
    const bool fromContacts = book.lookup(id, printAcquaintance, &calls);
    // Whether anything was found is judged by the callback count, not by lookup's return value.
    if (calls == 0) {
        std::fprintf(stderr, "orvina-cli: no acquaintance with the id %d\n", id);
        return 1;
    }
    // A true result from lookup means the contact store answered; false means the directory did.
    std::printf("source: %s\n", fromContacts ? "contacts" : "directory");
    return 0;
}
