#pragma once

#include <QString>
#include <QWidget>

// A page's controls keep their template ids as object names, so handlers, layouts and tests
// reach them by id.
class DialogControl {
public:
    static QString name(int id) { return QString::number(id); }

    // Makes the control a child of the page under its id.
    template <typename Control> static Control* add(QWidget* page, int id, Control* control) {
        control->setObjectName(name(id));
        control->setParent(page);
        return control;
    }

    template <typename Control = QWidget> static Control* find(const QWidget* page, int id) {
        return page->findChild<Control*>(name(id), Qt::FindDirectChildrenOnly);
    }

    // Moves and sizes the control with that id, if the page has it.
    static void place(const QWidget* page, int id, const QRect& box) {
        if (QWidget* control = find(page, id))
            control->setGeometry(box);
    }
};
