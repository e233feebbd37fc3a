/*
 * Implements the contacts subcommand. It logs on to the contact store, which needs the store's
 * folder, and then either imports one vCard file or lists the stored cards one per line. Wrong
 * usage returns 2, and a store failure returns 1.
 */
#include "directory/AddressBook.h"
#include "platform/ContactStore.h"

#include <QStringList>
#include <cstdio>

namespace {
int importCards(ContactStore& store, const QString& vcfPath) {
    const int stored = store.importFile(vcfPath);
    // A negative count means the import failed. Zero is a success and prints "imported 0
    // contacts"; only exactly 1 drops the plural s.
    if (stored < 0) {
        std::fprintf(stderr, "orvina-cli: cannot import %s\n", qPrintable(vcfPath));
        return 1;
    }
    std::printf("imported %d contact%s into %s\n", stored, stored == 1 ? "" : "s",
                qPrintable(store.folder()));
    return 0;
}

int listCards(ContactStore& store) {
    const ContactItems items = store.items();
    // Positions are 1-based up to count. An unreadable card prints its position and the listing
    // goes on, so one bad card does not end it.
    for (int position = 1; position <= items.count(); ++position) {
        Contact contact;
        if (!items.item(position, &contact)) {
            std::printf("%d\t(unreadable card)\n", position);
            continue;
        }
        // Tab-separated columns: oid, display name, composed address, mobile phone.
        std::printf("%u\t%s\t%s\t%s\n", contact.oid, qPrintable(AddressBook::displayName(contact)),
                    qPrintable(AddressBook::composedAddress(contact)),
                    qPrintable(contact.mobilePhone));
    }
    return 0;
}
} // namespace

int runContacts(const QStringList& arguments) {
    ContactStore store;
    // Logon must succeed before either action, since both import and list use the folder.
    if (!store.logon()) {
        std::fprintf(stderr, "orvina-cli: cannot create the contacts folder %s\n",
                     qPrintable(store.folder()));
        return 1;
    }
    // The argument counts must match exactly, so "list extra" or a bare "import" falls through to
    // the usage line.
    if (arguments.size() == 2 && arguments[0] == QLatin1String("import"))
        return importCards(store, arguments[1]);
    if (arguments.size() == 1 && arguments[0] == QLatin1String("list"))
        return listCards(store);
    std::fprintf(stderr, "usage: orvina-cli contacts import FILE.vcf | contacts list\n");
    return 2;
}
