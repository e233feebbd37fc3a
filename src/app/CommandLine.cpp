/*
 * Parses orvina's arguments into a CommandLine and stops at the first error. splitAssignments
 * first turns each "--name=value" into two words. parse then walks the words and hands each known
 * option, with its value if it takes one, to take, which checks and stores it; fail records the
 * message. unknownOption and mentions read the same words through optionWords, which keeps only
 * words starting with "--" and skips the word after an option that takes a value.
 */
#include "app/CommandLine.h"

#include "platform/ScreenMetrics.h"

#include <QRegularExpression>

namespace {
// Options followed by a value word; the next word is taken as the value even when it starts with
// "--".
const QStringList ValuedOptions{QStringLiteral("--home"), QStringLiteral("--screen"),
                                QStringLiteral("--dpi"), QStringLiteral("--tour")};
// Options that stand alone; --help and --version are accepted but set no field of the line.
const QStringList Switches{QStringLiteral("--report-first-paint"), QStringLiteral("--demo"),
                           QStringLiteral("--help"), QStringLiteral("--version")};

// "--name=value" is read as "--name value".
QStringList splitAssignments(const QStringList& arguments) {
    QStringList words;
    for (const QString& argument : arguments) {
        // Only the first '=' splits, so "--tour=a=b" gives "--tour" and "a=b"; a word without a
        // leading "--" keeps its '=' whole.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1String("--")) && equals > 0)
            words << argument.left(equals) << argument.mid(equals + 1);
        else
            words << argument;
    }
    return words;
}

// The options of the line, in order, without the values of those that take one.
QStringList optionWords(const QStringList& arguments) {
    const QStringList words = splitAssignments(arguments);
    QStringList options;
    // Example: "--home --help --x" yields "--home" and "--x", because "--help" is read as the home
    // folder.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].startsWith(QLatin1String("--")))
            options << words[i];
        if (ValuedOptions.contains(words[i]))
            ++i;
    }
    return options;
}
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    const QStringList words = splitAssignments(arguments);
    // The loop ends as soon as take or fail has set the error, so only the first problem is
    // reported.
    for (qsizetype i = 0; i < words.size() && line.error.isEmpty(); ++i) {
        const QString& word = words[i];
        if (ValuedOptions.contains(word)) {
            // A valued option at the end of the line gets an empty value, and take rejects an
            // empty value for each of the four.
            const QString value = i + 1 < words.size() ? words[++i] : QString();
            line.take(word, value);
        } else if (Switches.contains(word)) {
            line.take(word, QString());
        } else if (word.startsWith(QLatin1Char('-'))) {
            line.fail(QStringLiteral("unknown option '%1'").arg(word));
        } else {
            line.fail(QStringLiteral("unexpected argument '%1'").arg(word));
        }
    }
    return line;
}

QString CommandLine::unknownOption(const QStringList& arguments) {
    for (const QString& option : optionWords(arguments)) {
        if (!ValuedOptions.contains(option) && !Switches.contains(option))
            return option;
    }
    return QString();
}

bool CommandLine::mentions(const QStringList& arguments, const QString& option) {
    return optionWords(arguments).contains(option);
}

bool CommandLine::take(const QString& name, const QString& value) {
    if (name == QLatin1String("--screen")) {
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$")).match(value);
        if (!size.hasMatch())
            return fail(
                QStringLiteral("the screen size must read WIDTHxHEIGHT, not '%1'").arg(value));
        screen = QSize(size.captured(1).toInt(), size.captured(2).toInt());
    } else if (name == QLatin1String("--dpi")) {
        bool ok = false;
        dotsPerInch = value.toInt(&ok);
        // The range is inclusive, so 20 and 1000 pass and 19 fails; a word that is not a number
        // fails through ok.
        if (!ok || dotsPerInch < 20 || dotsPerInch > 1000)
            return fail(QStringLiteral("the density must be a number from 20 to 1000, not '%1'")
                            .arg(value));
    } else if (name == QLatin1String("--tour")) {
        tourFolder = value;
        if (tourFolder.isEmpty())
            return fail(QStringLiteral("--tour needs a folder"));
    } else if (name == QLatin1String("--home")) {
        // The folder is only checked for being non-empty here; the line stores no home path.
        if (value.isEmpty())
            return fail(QStringLiteral("--home needs a folder"));
    } else {
        // With |= a flag stays set once any occurrence set it; --help and --version pass through
        // here without effect.
        reportFirstPaint |= name == QLatin1String("--report-first-paint");
        demo |= name == QLatin1String("--demo");
    }
    return true;
}

bool CommandLine::fail(const QString& text) {
    error = text;
    return false;
}

QString CommandLine::usage() {
    // %1 becomes ScreenMetrics::HandheldWidthMm, the short-side width behind the default density.
    return QStringLiteral(
               "Usage: orvina [OPTIONS]\n\n"
               "A map of your surroundings from Korean web map portals, with business search and "
               "a\ndirectory of acquaintances placed on the map.\n\n"
               "Options:\n"
               "  --home DIR            data directory (default: $ORVINA_HOME, else "
               "$XDG_DATA_HOME/orvina)\n"
               "  --screen WxH          the handheld screen's size in pixels (default 240x320;\n"
               "                        480x640 is the high-resolution handheld, 320x240 "
               "landscape)\n"
               "  --dpi N               the screen's density (default: the short side is %1 mm "
               "wide)\n"
               "  --tour DIR            write a screenshot of every page into DIR, print their "
               "paths\n"
               "                        and end (runs without a display)\n"
               "  --demo                make a new data directory the demo: a replayed GPS walk "
               "in\n"
               "                        Seoul and a dozen acquaintances\n"
               "  --report-first-paint  print \"painted\" when the first page has been painted "
               "and\n"
               "                        \"map painted\" when the first map image has\n"
               "  --help                this text\n"
               "  --version             the program's version\n\n"
               "Without Services.ini in the data directory the program starts its own portal.\n"
               "One program at a time uses a data directory.\n")
        .arg(ScreenMetrics::HandheldWidthMm);
}
