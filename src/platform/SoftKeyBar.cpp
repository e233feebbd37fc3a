#include "platform/SoftKeyBar.h"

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
            addItems(menu->addMenu(item.text), item.items);
        } else {
            QAction* action = menu->addAction(item.text);
            const int command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { onCommand(command); });
            actions.insert(command, action);
        }
    }
}

bool SoftKeyBar::setChecked(int command, bool checked) {
    QAction* item = action(command);
    if (item == nullptr)
        return false;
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
