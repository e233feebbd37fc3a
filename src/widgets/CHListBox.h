#pragma once

#include "widgets/ListElement.h"
#include "widgets/ListIcon.h"
#include "widgets/MarkupTree.h"

#include <QColor>
#include <QListWidget>
#include <optional>
#include <vector>

class QPainter;

// A list whose rows it draws itself: a background (a bitmap, or a curved-corner rectangle in
// alternating colours) with the row's elements on it: bitmaps, child windows and marked-up text.
// A tap on an element of the selected row reports the element's command.
class CHListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int InitialItemHeight = 10;
    static constexpr int InitialSpacing = 2;
    static constexpr int BaseFontHeight = 12;
    static constexpr int CornerEllipse = 10;

    explicit CHListBox(QWidget* parent = nullptr);
    ~CHListBox() override;

    void setItemHeight(int height);
    void setRowSpacing(int spacing);
    void setRowColours(const QColor& odd, const QColor& even);
    void setBackgrounds(const QPixmap& normal, const QPixmap& selected);
    // Adds a row: its text for the list plus its elements; answers its index.
    int addRow(const QString& text, std::vector<ListElement> elements);
    // Registers a picture for the ICON tag; black is left out of it.
    void addIcon(const ListIcon& icon);
    // Frees all rows and empties the list.
    void clearRows();
    // The element's value, or nothing when the row or the element does not exist.
    std::optional<QString> rowValue(int row, int element) const;

    int itemHeight() const { return rowHeight; }
    int rowSpacing() const { return spacing; }
    // The platform's stock font, which markup fonts derive from.
    static QFont stockFont();
    // A text for a markup element, drawn as it is: a less-than sign would start a tag, so it
    // becomes the full-width one.
    static QString plainText(const QString& text);

    // Draws one row into its rectangle as the list's framework asks for it.
    void drawItem(QPainter& painter, int row, const QRect& itemRect, bool selected) const;
    // The command of the first element of the selected row that strictly holds the point.
    std::optional<int> elementAt(QPoint point) const;

Q_SIGNALS:
    // An element of the selected row was tapped, or a child window of a row was clicked.
    void command(int commandId);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawBackground(QPainter& painter, int row, const QRect& rect, bool selected) const;
    void drawElement(QPainter& painter, const ListElement& element, const MarkupTree* markup,
                     const QRect& box) const;
    static QPixmap keyedOut(const QPixmap& bitmap, const QColor& key);

    int rowHeight = InitialItemHeight;
    int spacing = InitialSpacing;
    QColor oddColour = Qt::white;
    QColor evenColour = Qt::white;
    const QColor transparentColour = Qt::black;
    QPixmap normalBackground;
    QPixmap selectedBackground;
    std::vector<ListIcon> icons;
    // A row's elements; markup is parsed and bitmaps keyed once, when the row is added.
    struct Row {
        std::vector<ListElement> elements;
        std::vector<std::optional<MarkupTree>> markups; // by element
    };
    std::vector<Row> rows;
};
