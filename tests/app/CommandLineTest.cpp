/*
 * Tests CommandLine in three parts. parse turns the arguments into fields and an error text.
 * unknownOption finds the first argument that is neither a known option nor a known option's
 * value. mentions tells whether an option appears as an option rather than as a value. The rows
 * check that each mistake is named in the error text and that an option's value is never taken for
 * an option, even when it starts with dashes.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, OptionsAndTheirValues) {
    // Both forms are accepted: "--dpi 96" with the value as the next argument, and
    // "--screen=320x240" joined by "=".
    const CommandLine line = CommandLine::parse(
        {QStringLiteral("--home"), QStringLiteral("/tmp/o"), QStringLiteral("--screen=320x240"),
         QStringLiteral("--dpi"), QStringLiteral("96"), QStringLiteral("--report-first-paint"),
         QStringLiteral("--demo")});
    EXPECT_TRUE(line.error.isEmpty()) << qPrintable(line.error);
    EXPECT_EQ(line.screen, QSize(320, 240));
    EXPECT_EQ(line.dotsPerInch, 96);
    EXPECT_TRUE(line.reportFirstPaint);
    EXPECT_TRUE(line.demo);
    EXPECT_TRUE(line.tourFolder.isEmpty());
}

TEST(CommandLine, MistakesAreNamed) {
    struct Row {
        QStringList arguments;
        const char* error;
    };
    // The error text need only contain each expected piece, so the wording around it can change.
    const Row rows[] = {
        {{"--sreen", "240x320"}, "unknown option '--sreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"map"}, "unexpected argument 'map'"},
        {{"--screen", "240by320"}, "WIDTHxHEIGHT, not '240by320'"},
        {{"--dpi", "5"}, "not '5'"},
        {{"--tour"}, "--tour needs a folder"},
        {{"--home"}, "--home needs a folder"},
    };
    for (const Row& row : rows) {
        const CommandLine line = CommandLine::parse(row.arguments);
        EXPECT_TRUE(line.error.contains(QLatin1String(row.error)))
            << qPrintable(row.arguments.join(' ')) << ": " << qPrintable(line.error);
    }
}

TEST(CommandLine, UnknownOptionSkipsTheValuesOfKnownOnes) {
    struct Row {
        QStringList arguments;
        const char* unknown;
    };
    // An empty expectation means none is unknown: "--odd-folder-name" is the value of --home, and
    // --help is known. "--verbose=2" is reported without its value.
    const Row rows[] = {
        {{"--home", "--odd-folder-name", "--help"}, ""},
        {{"--tour", "/tmp/t", "--colour"}, "--colour"},
        {{"--screen=240x320", "--verbose=2"}, "--verbose"},
        {{"-platform", "offscreen"}, ""}, // single-dash words are Qt's own
    };
    for (const Row& row : rows)
        EXPECT_EQ(CommandLine::unknownOption(row.arguments), QLatin1String(row.unknown))
            << qPrintable(row.arguments.join(' '));
}

// The choices made before Qt reads the line read it as the parser does.
TEST(CommandLine, MentionsReadsTheLineAsTheParserDoes) {
    struct Row {
        QStringList arguments;
        const char* option;
        bool mentioned;
    };
    // "--help" right after "--home" is the folder's name and so is not mentioned; after a real
    // folder it is. Qt's single-dash option and its value are passed over as well.
    const Row rows[] = {
        {{"--tour=/tmp/t"}, "--tour", true},
        {{"--tour", "/tmp/t"}, "--tour", true},
        {{"--home", "--help"}, "--help", false}, // a folder's name
        {{"--home", "/tmp/o", "--help"}, "--help", true},
        {{"-platform", "offscreen", "--version"}, "--version", true},
        {{"--demo"}, "--tour", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CommandLine::mentions(row.arguments, QLatin1String(row.option)), row.mentioned)
            << qPrintable(row.arguments.join(' ')) << " / " << row.option;
    }
}
