#pragma once

#include "platform/MenuResource.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

// The shell's soft-key menu bar: one button per top-level entry of a menu resource, each opening
// its pop-up. A chosen item hands its command id to the owner.
class SoftKeyBar : public QWidget {
public:
    using CommandHandler = std::function<void(int)>;

    SoftKeyBar(const QList<MenuItem>& menu, CommandHandler onCommand, QWidget* parent = nullptr);

    // Sets or clears the check mark of an item; false when no item has that command.
    bool setChecked(int command, bool checked);
    bool isChecked(int command) const;
    // The item of a command, or null.
    QAction* action(int command) const;
    QList<QMenu*> menus() const { return popups; }

private:
    void addItems(QMenu* menu, const QList<MenuItem>& items);

    CommandHandler onCommand;
    QHash<int, QAction*> actions;
    QList<QMenu*> popups;
};
