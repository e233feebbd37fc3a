/*
 * Saves a named position as a contact. The coordinates become six-decimal texts, an address is
 * looked up unless either coordinate formats as zero, and the name, address and both texts go to
 * AddressBook::saveCurrentPosition. Messages about a missing GPS fix and the save outcome are
 * printed in Korean.
 */
#include "ServiceSetup.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStore.h"
#include "geo/ReverseGeocoder.h"

#include <QStringList>
#include <cstdio>

namespace {
// A coordinate whose six-decimal text equals this counts as having no GPS fix.
constexpr const char* NoFix = "0.000000";

// Reads options in name and value pairs, and a repeated option keeps its last value. With an odd
// count the loop stops before the lone last argument, and the final check then rejects the list.
bool readOptions(const QStringList& arguments, QString* name, double* latitude, double* longitude) {
    bool hasName = false;
    bool latitudeOk = false;
    bool longitudeOk = false;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--name")) {
            *name = value;
            hasName = true;
        } else if (option == QLatin1String("--lat")) {
            *latitude = value.toDouble(&latitudeOk);
        } else if (option == QLatin1String("--lon")) {
            *longitude = value.toDouble(&longitudeOk);
        } else {
            // Any unknown option name rejects the whole argument list.
            return false;
        }
    }
    return arguments.size() % 2 == 0 && hasName && latitudeOk && longitudeOk;
}
} // namespace

int runSavePosition(const QStringList& arguments) {
    QString name;
    double latitude = 0;
    double longitude = 0;
    if (!readOptions(arguments, &name, &latitude, &longitude)) {
        std::fprintf(stderr, "usage: orvina-cli save-position --name NAME --lat LAT --lon LON\n");
        return 2;
    }
    // "%f" gives six decimals, for example 37.5 becomes "37.500000", and 0.0000004 becomes
    // "0.000000", which counts as no fix.
    const QString latitudeText = QString::asprintf("%f", latitude);
    const QString longitudeText = QString::asprintf("%f", longitude);
    QString address;
    // Without a fix the command only warns and still saves, with an empty address and without
    // setting up service hosts.
    if (latitudeText == QLatin1String(NoFix) || longitudeText == QLatin1String(NoFix)) {
        std::fprintf(stderr, "orvina-cli: GPS 정보가 올바르지 않습니다.\n");
    } else if (!setUpServiceHosts()) {
        return 1;
    } else {
        address = ReverseGeocoder::lookup(latitude, longitude);
    }
    // The open result is ignored; a failed write shows up in saveCurrentPosition's result.
    DirectoryStore::Instance().open();
    AddressBook book(nullptr);
    if (!book.saveCurrentPosition(name, address, latitudeText, longitudeText)) {
        std::fprintf(stderr, "orvina-cli: 저장실패 (cannot write the contact)\n");
        return 1;
    }
    // Prints the name, the address (empty when there was no fix) and the exact texts that were
    // saved.
    std::printf("저장완료: %s, %s (%s, %s)\n", qPrintable(name), qPrintable(address),
                qPrintable(latitudeText), qPrintable(longitudeText));
    return 0;
}
