/*
 * Lists the contacts that UnplacedContacts reports from the directory database, one tab-separated
 * line each: id, name, address and reason text. Any argument is a usage error (exit 2); a database
 * that cannot be opened gives exit 1.
 */
#include "directory/DirectoryStore.h"
#include "directory/UnplacedContacts.h"

#include <QStringList>
#include <cstdio>

int runUnplaced(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: orvina-cli unplaced\n");
        return 2;
    }
    if (!DirectoryStore::Instance().open()) {
        std::fprintf(stderr, "orvina-cli: cannot open the directory database\n");
        return 1;
    }
    for (const UnplacedContacts::Contact& contact :
         UnplacedContacts(DirectoryStore::Instance()).list()) {
        std::printf("%d\t%s\t%s\t%s\n", contact.id, qPrintable(contact.name),
                    qPrintable(contact.address),
                    qPrintable(UnplacedContacts::reasonText(contact.reason)));
    }
    return 0;
}
