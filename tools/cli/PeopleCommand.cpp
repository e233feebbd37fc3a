/*
 * Runs the acquaintance search from a terminal. It loads the directory database into an
 * AcquaintanceIndex and searches it by name or, with --address, by address. Distances are measured
 * from --near when given, otherwise from the map centre saved in the app settings. Each hit prints
 * tab-separated as id, name, distance text and direction.
 */
#include "app/AppSettings.h"
#include "directory/AcquaintanceIndex.h"
#include "directory/DirectoryStore.h"
#include "map/MapCentreTracker.h"
#include "search/AcquaintanceSearch.h"

#include <QStringList>
#include <cstdio>

namespace {
struct PeopleArguments {
    QString text;
    AcquaintanceSearch::Kind kind = AcquaintanceSearch::ByName;
    // Holds a position only when nearGiven is set.
    ReferencePoint near;
    bool nearGiven = false;
};

// The first bare argument is the search text, and a second bare one fails. Flags may come before
// or after the text, and empty text is rejected.
bool parse(const QStringList& arguments, PeopleArguments* parsed) {
    bool textGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--address")) {
            parsed->kind = AcquaintanceSearch::ByAddress;
        } else if (arguments[i] == QLatin1String("--near")) {
            // --near needs two values after it, so "--near 37.5" at the end of the list fails.
            if (i + 2 >= arguments.size())
                return false;
            bool latitudeOk = false;
            bool longitudeOk = false;
            parsed->near = {arguments[i + 1].toDouble(&latitudeOk),
                            arguments[i + 2].toDouble(&longitudeOk)};
            parsed->nearGiven = true;
            if (!latitudeOk || !longitudeOk)
                return false;
            i += 2;
        } else if (!textGiven) {
            parsed->text = arguments[i];
            textGiven = true;
        } else {
            return false;
        }
    }
    return textGiven && !parsed->text.isEmpty();
}

// No GPS and no position set by hand in a terminal: the map's centre, as last saved.
ReferencePoint savedMapCentre() {
    AppSettings& settings = AppSettings::Instance();
    // Load refreshes the settings from storage before the saved centre is read.
    settings.Load();
    const ReferencePoint saved{settings.savedLatitude, settings.savedLongitude};
    // An invalid saved centre falls back to the default centre constants.
    return saved.isValid() ? saved : ReferencePoint{DefaultCentreLatitude, DefaultCentreLongitude};
}
} // namespace

int runPeople(const QStringList& arguments) {
    PeopleArguments parsed;
    if (!parse(arguments, &parsed)) {
        std::fprintf(stderr, "usage: orvina-cli people TEXT [--address] [--near LAT LON]\n");
        return 2;
    }
    AcquaintanceIndex index;
    // The short-circuit keeps load from running on a store that did not open.
    if (!DirectoryStore::Instance().open() || !index.load(DirectoryStore::Instance())) {
        std::fprintf(stderr, "orvina-cli: cannot read the directory database\n");
        return 1;
    }
    const ReferencePoint from = parsed.nearGiven ? parsed.near : savedMapCentre();
    AcquaintanceSearch search(index);
    // Hits print in the order find returns them; no hits prints nothing and still exits 0.
    for (const AcquaintanceRow& row : search.find(parsed.text, parsed.kind, from)) {
        std::printf("%d\t%s\t%s\t%s\n", row.id, qPrintable(row.name), qPrintable(row.distanceText),
                    qPrintable(row.direction));
    }
    return 0;
}
