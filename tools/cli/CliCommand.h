#pragma once

#include <QStringList>
#include <vector>

// One subcommand of orvina-cli: its name, a one-line usage, and its entry point, which gets the
// arguments after the name and returns the exit code.
struct CliCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& arguments);
};

const std::vector<CliCommand>& cliCommands();
