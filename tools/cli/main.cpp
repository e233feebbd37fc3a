// orvina-cli: the program's subsystems from a terminal, for scripting and black-box tests.
#include "CliCommand.h"
#include "Version.h"
#include "platform/DataDirectory.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {
// The help text ends with the usage line of each command that cliCommands() returns.
void printHelp() {
    std::printf("Usage: orvina-cli [--home DIR] COMMAND [ARGS]\n\n"
                "Options:\n"
                "  --home DIR   data directory (default: $ORVINA_HOME, else "
                "$XDG_DATA_HOME/orvina)\n"
                "  --help       this text\n"
                "  --version    the program's version\n\n"
                "Commands:\n");
    for (const CliCommand& command : cliCommands())
        std::printf("  %s\n", command.usage);
}

// Removes the global options, leaving the command and its arguments.
QStringList commandArguments(const QStringList& all) {
    QStringList rest;
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < all.size(); ++i) {
        // --home and its value are dropped only while no command word has been seen. For example,
        // "--home /d search x" gives [search, x], while in "search --home /d" the option is passed
        // on to the command.
        if (all[i] == QLatin1String("--home") && rest.isEmpty()) {
            ++i;
            continue;
        }
        rest.append(all[i]);
    }
    return rest;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    const QStringList arguments = commandArguments(all);
    if (arguments.isEmpty() || arguments[0] == QLatin1String("--help")) {
        printHelp();
        // Running with no command is an error (exit 2), while an explicit --help succeeds (exit
        // 0).
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments[0] == QLatin1String("--version")) {
        std::printf("orvina-cli %d.%d Build %d\n", OrvinaVersionMajor, OrvinaVersionMinor,
                    OrvinaVersionBuild);
        return 0;
    }
    // Runs after --help and --version, which need no data directory. It receives the full list of
    // arguments, --home included.
    if (!DataDirectory::initialise(all)) {
        std::fprintf(stderr, "orvina-cli: cannot create the data directory %s\n",
                     qPrintable(DataDirectory::chooseFolder(all)));
        return 1;
    }
    for (const CliCommand& command : cliCommands()) {
        // Commands are matched by exact name. The remaining arguments go to that command, and its
        // return value becomes the exit code.
        if (arguments[0] == QLatin1String(command.name))
            return command.run(arguments.mid(1));
    }
    std::fprintf(stderr, "orvina-cli: unknown command '%s' (see --help)\n",
                 qPrintable(arguments[0]));
    return 2;
}
