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

    // Where a pop-up of the given size goes so that all of it lies inside the area, as near to
    // the wanted top-left corner as the area allows.
    static QPoint fitInside(const QRect& area, const QSize& size, const QPoint& wanted);

protected:
    // Places each pop-up as it is shown: a key's menu just above the bar, a sub-menu within the
    // window, never over the bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItems(QMenu* menu, const QList<MenuItem>& items);
    void watch(QMenu* menu);
    void place(QMenu* menu) const;

    CommandHandler onCommand;
    QHash<int, QAction*> actions;
    QList<QMenu*> popups;
};
