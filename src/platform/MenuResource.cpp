/*
 * Turns an indented text menu into a tree of MenuItem. parse reads one line at a time, measures
 * its indent, and appends the parsed item to the list that listAtLevel reaches by following the
 * last item of each level. load only fetches the text from the Qt resources, and a resource that
 * cannot be opened gives an empty menu.
 */
#include "platform/MenuResource.h"

#include <QFile>
#include <QStringList>

namespace {
constexpr int IndentPerLevel = 2;

MenuItem parseItem(const QString& line) {
    MenuItem item;
    if (line == QLatin1String("-")) {
        item.separator = true;
        return item;
    }
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    bool isCommand = false;
    // A line with no blank, or whose first word is not an integer, becomes a pop-up title: "12
    // Open" is command 12 with text "Open", but "Open file" is a pop-up.
    const int command = blank > 0 ? line.left(blank).toInt(&isCommand) : 0;
    if (isCommand) {
        item.command = command;
        item.text = line.mid(blank + 1);
    } else {
        item.text = line;
    }
    return item;
}

// The list that an item of the given level belongs to: the last pop-up of each level above.
QList<MenuItem>* listAtLevel(QList<MenuItem>& top, int level) {
    QList<MenuItem>* list = &top;
    // The walk stops once it has stepped into an empty list, so a line indented too deep joins the
    // deepest list that exists.
    for (int i = 0; i < level && !list->isEmpty(); ++i)
        list = &list->last().items;
    return list;
}
} // namespace

QList<MenuItem> MenuResource::load(int id) {
    QFile file(QStringLiteral(":/menus/%1.menu").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

QList<MenuItem> MenuResource::parse(const QString& text) {
    QList<MenuItem> top;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The indent is where the trimmed text starts in the raw line; odd counts round down, so
        // three blanks mean level 1.
        const int indent = int(raw.indexOf(line));
        listAtLevel(top, indent / IndentPerLevel)->append(parseItem(line));
    }
    return top;
}
