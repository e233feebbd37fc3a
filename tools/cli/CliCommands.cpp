#include "CliCommand.h"

int runFetch(const QStringList& arguments);
int runSettings(const QStringList& arguments);

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"fetch", "fetch URL FILE           download URL into FILE, print the result", runFetch},
        {"settings", "settings                 load Orvina.ini and print every field", runSettings},
    };
    return commands;
}
