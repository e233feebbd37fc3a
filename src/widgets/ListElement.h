#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

// One thing placed on a row of a CHListBox, at its own rectangle relative to the row.
struct ListElement {
    enum Kind : unsigned char { Bitmap = 1, Window = 2, Markup = 3 };

    int commandId = 0; // sent to the list's owner when tapped in the selected row
    Kind kind = Markup;
    int left = 0; // within the list
    int top = 0;  // below the row's top
    int width = 0;
    int height = 0;
    QPixmap bitmap;
    int transparent = 0; // 1: the list's transparent colour is left out of the bitmap
    QString markup;
    QString value; // the owner's own text
    QPointer<QWidget> window;
};
