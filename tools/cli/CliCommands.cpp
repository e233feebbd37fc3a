/*
 * Builds the subcommand table of orvina-cli from the entry points declared here, which the
 * separate command files define. Each entry pairs a name, its usage text and a function pointer.
 * The table is a function-local static built on the first call and returned by reference, so every
 * caller shares one vector for the whole run. Entries keep the order written below.
 */
#include "CliCommand.h"

// Each runner gets only the arguments after the subcommand name. In the command files shown, a
// runner returns 2 for wrong usage, 1 for failure and 0 for success.
int runFetch(const QStringList& arguments);
int runSettings(const QStringList& arguments);
int runServices(const QStringList& arguments);
int runGps(const QStringList& arguments);
int runConvert(const QStringList& arguments);
int runMap(const QStringList& arguments);
int runSearch(const QStringList& arguments);
int runRgc(const QStringList& arguments);
int runContacts(const QStringList& arguments);
int runSync(const QStringList& arguments);
int runDirectory(const QStringList& arguments);
int runLookup(const QStringList& arguments);
int runPeople(const QStringList& arguments);
int runUnplaced(const QStringList& arguments);
int runSavePosition(const QStringList& arguments);

const std::vector<CliCommand>& cliCommands() {
    // The usage texts pad the command form to a common column. Long ones break with a newline and
    // indentation, so the description column stays aligned when the texts are printed one after
    // another.
    static const std::vector<CliCommand> commands = {
        {"fetch", "fetch URL FILE           download URL into FILE, print the result", runFetch},
        {"settings", "settings                 load Orvina.ini and print every field", runSettings},
        {"services",
         "services                 print the host of each web service (starts the "
         "embedded portal when Services.ini is absent)",
         runServices},
        {"gps",
         "gps [--count N] [--gpsd HOST:PORT] [--replay FILE]\n"
         "                           print the GPS information text after every poll (3 s)",
         runGps},
        {"convert", "convert --from WGS|KTM|TM --to WGS|KTM|TM X Y   convert one position",
         runConvert},
        {"map",
         "map --provider 1-5 --lat LAT --lon LON --level 0-15 --size WxH [--factor F]   fetch one "
         "map image as the program does",
         runMap},
        {"search",
         "search QUERY [--start N] business search: the kind, the total and the page from N "
         "(default 1)",
         runSearch},
        {"rgc", "rgc LAT LON              the address of a position (reverse geocoding)", runRgc},
        {"contacts", "contacts import FILE.vcf | contacts list   the contact store", runContacts},
        {"sync",
         "sync [--retry]           geocode the contacts into the directory (Ctrl-C cancels);\n"
         "                           --retry: only the contacts that could not be placed",
         runSync},
        {"unplaced", "unplaced                 the contacts not on the map, and why", runUnplaced},
        {"directory", "directory                print the directory's rows", runDirectory},
        {"lookup", "lookup ID                one acquaintance's details", runLookup},
        {"people",
         "people TEXT [--address] [--near LAT LON]\n"
         "                           the acquaintance search: id, name, distance, direction",
         runPeople},
        {"save-position",
         "save-position --name NAME --lat LAT --lon LON   save the position as a contact",
         runSavePosition},
    };
    // The reference stays valid for the rest of the program, and C++ makes the one-time
    // initialisation of the static thread-safe.
    return commands;
}
