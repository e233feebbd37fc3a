#pragma once

#include <QList>
#include <QString>

// One item of a menu resource: a command (id and text), a separator, or a pop-up with items.
struct MenuItem {
    int command = 0;
    QString text;
    bool separator = false;
    QList<MenuItem> items;
};

// Menus identified by number, read from ":/menus/<id>.menu". Each line is an item, indented two
// blanks per level: "ID TEXT" for a command, "-" for a separator, "TEXT" for a pop-up whose items
// follow one level deeper. The top-level items are the menu bar's entries.
class MenuResource {
public:
    static QList<MenuItem> load(int id);
    static QList<MenuItem> parse(const QString& text);
};
