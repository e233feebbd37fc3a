#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The options of orvina's command line. Unknown options and stray arguments are errors, so a
// typing mistake is never taken for a run with the defaults.
class CommandLine {
public:
    QSize screen{240, 320};
    int dotsPerInch = 0;
    QString tourFolder;
    bool reportFirstPaint = false;
    bool demo = false;
    // The text of the first error; empty when the line was understood.
    QString error;

    // The arguments without the program's name.
    static CommandLine parse(const QStringList& arguments);
    // The first option (a word that starts with "--") that orvina does not know, or empty; the
    // words after the options that take a value are skipped.
    static QString unknownOption(const QStringList& arguments);
    // Whether the option is given, read as unknownOption reads the line (so "--tour=DIR" counts
    // and "--home --help" names a folder). For the choices made before Qt takes its own options.
    static bool mentions(const QStringList& arguments, const QString& option);
    static QString usage();

private:
    bool take(const QString& name, const QString& value);
    bool fail(const QString& text);
};
