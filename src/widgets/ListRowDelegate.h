#pragma once

#include <QAbstractItemDelegate>

class CHListBox;

// Hands the drawing and the measuring of each row to the list that owns the rows.
class ListRowDelegate : public QAbstractItemDelegate {
public:
    explicit ListRowDelegate(CHListBox& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CHListBox& list;
};
