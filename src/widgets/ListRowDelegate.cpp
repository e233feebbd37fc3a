/*
 * Forwards painting and sizing of each row to the owning CHListBox.
 */
#include "widgets/ListRowDelegate.h"

#include "widgets/CHListBox.h"

#include <QPainter>

ListRowDelegate::ListRowDelegate(CHListBox& list) : QAbstractItemDelegate(&list), list(list) {}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The selected state is taken from the style option and passed on as a plain flag.
    list.drawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
}

// Every row is the item height plus the spacing high.
QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), list.itemHeight() + list.rowSpacing()};
}
