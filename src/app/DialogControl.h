#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// A page's controls keep their template ids as object names, so handlers, layouts and tests
// reach them by id.
class DialogControl {
public:
    static constexpr int TitleId = 200;

    static QString name(int id) { return QString::number(id); }

    // Makes the control a child of the page under its id.
    template <typename Control> static Control* add(QWidget* page, int id, Control* control) {
        control->setObjectName(name(id));
        control->setParent(page);
        return control;
    }

    // The page's title static, control 200, in bold.
    static QLabel* addTitle(QWidget* page, const QString& text) {
        auto* title = add(page, TitleId, new QLabel(text));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        return title;
    }

    template <typename Control = QWidget> static Control* find(const QWidget* page, int id) {
        return page->findChild<Control*>(name(id), Qt::FindDirectChildrenOnly);
    }

    // Radio buttons and check boxes sized with the page's font, so they grow on a dense screen.
    static void sizeIndicatorsWithFont(QWidget* page) {
        page->setStyleSheet(QStringLiteral(
            "QRadioButton::indicator, QCheckBox::indicator { width: 0.9em; height: 0.9em; }"));
    }

    // Moves and sizes the control with that id, if the page has it.
    static void place(const QWidget* page, int id, const QRect& box) {
        if (QWidget* control = find(page, id))
            control->setGeometry(box);
    }
};
