/*
 * Builds a row of equal-width soft keys from a menu resource, each key a tool button that opens
 * its own QMenu at once. addItems fills each pop-up recursively, wires every leaf action to the
 * command handler and indexes it by command id in actions, which setChecked, isChecked and action
 * look up. Every pop-up and sub-menu gets this bar as event filter, so place moves it on each show
 * to lie inside the window above the bar.
 */
#include "platform/SoftKeyBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

SoftKeyBar::SoftKeyBar(const QList<MenuItem>& menu, CommandHandler onCommand, QWidget* parent)
    : QWidget(parent), onCommand(std::move(onCommand)) {
    setObjectName(QStringLiteral("SoftKeyBar"));
    setAutoFillBackground(true);
    QPalette bar = palette();
    bar.setColor(QPalette::Window, QColor(0x10, 0x3c, 0x7c));
    setPalette(bar);
    // Soft keys name their menu; the menu arrow of a tool button would only crowd the text.
    setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"
                                 "QToolButton:pressed { background: #2a5cad; }"
                                 "QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const MenuItem& entry : menu) {
        auto* key = new QToolButton(this);
        key->setText(entry.text);
        key->setToolButtonStyle(Qt::ToolButtonTextOnly);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        key->setAutoRaise(true);
        auto* popup = new QMenu(key);
        // Room after the longest text, which the style would otherwise end at the frame.
        popup->setStyleSheet(QStringLiteral("QMenu::item { padding: 0.3em 1.2em 0.3em 1.8em; }"
                                            "QMenu::item:selected { background: #2a5cad; "
                                            "color: white; }"));
        watch(popup);
        addItems(popup, entry.items);
        key->setMenu(popup);
        key->setPopupMode(QToolButton::InstantPopup);
        layout->addWidget(key);
        popups.append(popup);
    }
}

void SoftKeyBar::addItems(QMenu* menu, const QList<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (!item.items.isEmpty()) {
            QMenu* submenu = menu->addMenu(item.text);
            watch(submenu);
            addItems(submenu, item.items);
        } else {
            QAction* action = menu->addAction(item.text);
            const int command = item.command;
            // The id is captured by value so each action reports its own command; with this as
            // context the connection ends when the bar is destroyed.
            connect(action, &QAction::triggered, this, [this, command] { onCommand(command); });
            // A command id used twice keeps only its last action in the table, so setChecked and
            // isChecked reach that one.
            actions.insert(command, action);
        }
    }
}

bool SoftKeyBar::setChecked(int command, bool checked) {
    QAction* item = action(command);
    if (item == nullptr)
        return false;
    // Made checkable on first use, so items show no check mark until the owner sets one.
    item->setCheckable(true);
    item->setChecked(checked);
    return true;
}

bool SoftKeyBar::isChecked(int command) const {
    const QAction* item = action(command);
    return item != nullptr && item->isChecked();
}

QAction* SoftKeyBar::action(int command) const {
    return actions.value(command, nullptr);
}

void SoftKeyBar::watch(QMenu* menu) {
    menu->installEventFilter(this);
}

bool SoftKeyBar::eventFilter(QObject* watched, QEvent* event) {
    // Only QMenus are given this filter, so the cast holds; the event is then passed on, not
    // consumed.
    if (event->type() == QEvent::Show)
        place(static_cast<QMenu*>(watched));
    return QWidget::eventFilter(watched, event);
}

void SoftKeyBar::place(QMenu* menu) const {
    const QWidget* screen = window();
    const QPoint barTop = mapToGlobal(QPoint(0, 0));
    const QPoint screenTop = screen->mapToGlobal(QPoint(0, 0));
    // The allowed area spans the window's width from its top down to the row just above the bar,
    // in global coordinates: with the window at y 0 and the bar at y 200, rows 0 to 199.
    const QRect area(screenTop, QPoint(screenTop.x() + screen->width() - 1, barTop.y() - 1));
    // Before its first show the menu may not have its final size, so its size hint is used
    // instead.
    const QSize size = menu->size().isEmpty() ? menu->sizeHint() : menu->size();
    // A key's menu rises from its key; a sub-menu stays where the menu put it, if it fits.
    const QWidget* key = menu->parentWidget();
    // A sub-menu's parent is a QMenu and a parentless menu has no key, so both keep the position
    // Qt chose; a key's menu starts at the key's left edge with its bottom on the bar's top.
    const QPoint wanted =
        qobject_cast<const QMenu*>(key) != nullptr || key == nullptr
            ? menu->pos()
            : QPoint(key->mapToGlobal(QPoint(0, 0)).x(), barTop.y() - size.height());
    menu->move(fitInside(area, size, wanted));
}

QPoint SoftKeyBar::fitInside(const QRect& area, const QSize& size, const QPoint& wanted) {
    // Clamps each axis: the minimum keeps the far edge inside, the maximum the near edge, which
    // wins when the pop-up is larger than the area. Area x 0 to 239, width 100, wanted x 200:
    // min(200, 140) gives 140.
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}
