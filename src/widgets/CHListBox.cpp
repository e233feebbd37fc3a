/*
 * A list widget that keeps its own per-row data beside QListWidget's items and draws each row
 * through a delegate that calls back into drawItem. Rows are added with addRow, which prepares
 * bitmaps, parses markup and adopts child windows once. Presses first let the framework select a
 * row, then hit-test that row's elements and emit the element's command. rows and the widget's
 * items share indices, so they must be added and cleared together.
 */
#include "widgets/CHListBox.h"

#include "widgets/ListRowDelegate.h"
#include "widgets/MarkupRenderer.h"
#include "widgets/MarkupTree.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

CHListBox::CHListBox(QWidget* parent) : QListWidget(parent) {
    // The delegate is parented to the list, so the list owns it.
    setItemDelegate(new ListRowDelegate(*this));
    // Every row has the same height, as the delegate's sizeHint reports.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // The rows are drawn over whatever lies behind the list; its own background stays unpainted.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

CHListBox::~CHListBox() = default;

void CHListBox::setItemHeight(int height) {
    rowHeight = height;
    // Row sizes come from the delegate, so the layout is redone to pick up the new height.
    doItemsLayout();
}

void CHListBox::setRowSpacing(int gap) {
    spacing = gap;
    doItemsLayout();
}

void CHListBox::setRowColours(const QColor& odd, const QColor& even) {
    oddColour = odd;
    evenColour = even;
    viewport()->update();
}

void CHListBox::setBackgrounds(const QPixmap& normal, const QPixmap& selected) {
    normalBackground = normal;
    selectedBackground = selected;
    viewport()->update();
}

int CHListBox::addRow(const QString& text, std::vector<ListElement> elements) {
    Row row;
    for (ListElement& element : elements) {
        if (element.kind == ListElement::Bitmap && element.transparent == 1)
            element.bitmap = keyedOut(element.bitmap, transparentColour);
        if (element.kind == ListElement::Markup)
            row.markups.emplace_back(std::in_place, element.markup);
        else
            row.markups.emplace_back();
        if (element.kind == ListElement::Window && element.window) {
            // As a child of the viewport the window scrolls with the rows. It stays hidden until
            // drawElement places it.
            element.window->setParent(viewport());
            element.window->hide();
            // A child window's command goes on to the list's owner.
            if (auto* button = qobject_cast<QAbstractButton*>(element.window.data())) {
                const int id = element.commandId;
                connect(button, &QAbstractButton::clicked, this,
                        [this, id] { Q_EMIT command(id); });
            }
        }
    }
    row.elements = std::move(elements);
    rows.push_back(std::move(row));
    // The widget item is added after the row data, so row index n of the widget always finds
    // rows[n].
    addItem(text);
    return int(rows.size()) - 1;
}

void CHListBox::addIcon(const ListIcon& icon) {
    ListIcon keyed = icon;
    keyed.bitmap = keyedOut(icon.bitmap, transparentColour);
    icons.push_back(std::move(keyed));
}

void CHListBox::clearRows() {
    rows.clear();
    // Both are emptied so indices stay matched.
    clear();
}

std::optional<QString> CHListBox::rowValue(int row, int element) const {
    if (row < 0 || row >= int(rows.size()) || element < 0 ||
        element >= int(rows[row].elements.size()))
        return std::nullopt;
    return rows[row].elements[element].value;
}

QString CHListBox::plainText(const QString& text) {
    QString plain = text;
    return plain.replace(u'<', QChar(0xFF1C));
}

QFont CHListBox::stockFont() {
    return QGuiApplication::font();
}

void CHListBox::drawItem(QPainter& painter, int row, const QRect& itemRect, bool selected) const {
    if (row < 0 || row >= int(rows.size()))
        return;
    painter.save();
    QFont base = stockFont();
    base.setPixelSize(BaseFontHeight);
    painter.setFont(base);
    // The spacing is cut from the bottom, leaving a gap between rows.
    const QRect rect = itemRect.adjusted(0, 0, 0, -spacing);
    drawBackground(painter, row, rect, selected);
    const Row& shown = rows[row];
    for (size_t i = 0; i < shown.elements.size(); ++i) {
        const ListElement& element = shown.elements[i];
        // Element x is used as given, relative to the list, while y is offset by the row's top.
        const QRect box(element.left, rect.top() + element.top, element.width, element.height);
        drawElement(painter, element, shown.markups[i] ? &*shown.markups[i] : nullptr, box);
    }
    painter.restore();
}

void CHListBox::drawBackground(QPainter& painter, int row, const QRect& rect, bool selected) const {
    // A bitmap background is used only when both bitmaps are set; otherwise the coloured rectangle
    // is drawn.
    if (!normalBackground.isNull() && !selectedBackground.isNull()) {
        painter.drawPixmap(rect, selected ? selectedBackground : normalBackground);
        return;
    }
    painter.setPen(Qt::black);
    // Row indices count from 0, so row 1 gets the odd colour.
    painter.setBrush(row % 2 == 1 ? oddColour : evenColour);
    // The outline runs along the inside of the rectangle, as a curved-corner rectangle's does.
    painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), CornerEllipse / 2.0, CornerEllipse / 2.0);
}

void CHListBox::drawElement(QPainter& painter, const ListElement& element, const MarkupTree* markup,
                            const QRect& box) const {
    switch (element.kind) {
    case ListElement::Bitmap:
        painter.drawPixmap(box, element.bitmap);
        break;
    case ListElement::Window:
        // Child windows are positioned and shown each time their row is painted.
        if (QWidget* window = element.window.data()) {
            window->setGeometry(box);
            window->show();
        }
        break;
    case ListElement::Markup:
        painter.setPen(Qt::black);
        // markup is non-null here because addRow parsed every Markup element.
        MarkupRenderer(painter, stockFont(), icons).render(*markup, box.topLeft());
        break;
    }
}

QPixmap CHListBox::keyedOut(const QPixmap& bitmap, const QColor& key) {
    if (bitmap.isNull())
        return bitmap;
    QPixmap keyed = bitmap;
    // Pixels of the key colour become transparent in the mask.
    keyed.setMask(bitmap.createMaskFromColor(key, Qt::MaskInColor));
    return keyed;
}

std::optional<int> CHListBox::elementAt(QPoint point) const {
    // Only the currently selected row is tested.
    const int row = currentRow();
    if (row < 0 || row >= int(rows.size()))
        return std::nullopt;
    const QRect rowRect = visualItemRect(item(row));
    for (const ListElement& element : rows[row].elements) {
        const int top = rowRect.top() + element.top;
        // Strict comparisons mean a point on an element's edge hits nothing.
        if (element.left < point.x() && point.x() < element.left + element.width &&
            top < point.y() && point.y() < top + element.height)
            return element.commandId;
    }
    return std::nullopt;
}

// The framework selects first; then the selected row's elements are looked at.
void CHListBox::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first so that currentRow already reflects this press.
    QListWidget::mousePressEvent(event);
    if (const std::optional<int> id = elementAt(event->position().toPoint()))
        Q_EMIT command(*id);
}
