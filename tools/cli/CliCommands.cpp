#include "CliCommand.h"

int runSettings(const QStringList& arguments);

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"settings", "settings                 load Orvina.ini and print every field", runSettings},
    };
    return commands;
}
