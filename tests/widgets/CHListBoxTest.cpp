/*
 * Checks CHListBox's row drawing, values, heights and taps on a three-row list with fixed colours,
 * heights and spacing. drawItem paints into magenta images, so pixels it leaves untouched stand
 * out. Taps are a press and a release sent to the viewport, and commands are collected from the
 * command signal.
 */
#include "widgets/CHListBox.h"

#include "support/GuiApplication.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
const QColor Odd(255, 255, 200);
const QColor Even(100, 255, 255);
constexpr int Height = 30;
constexpr int Width = 90;

QPixmap filled(const QColor& colour) {
    QPixmap pixmap(180, 60);
    pixmap.fill(colour);
    return pixmap;
}

class CHListBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        ensureGuiApplication();
        // Four rows high, so the three rows and a fourth added by a test fit.
        list.resize(Width, 4 * Height);
        list.setItemHeight(Height);
        // Each row's rectangle is Height + 2 = 32 pixels tall, the spacing included.
        list.setRowSpacing(2);
        list.setRowColours(Odd, Even);
        // Row r gets one markup element with command 10 + r at (5,5), 20 by 20, whose value is the
        // command as text; row 1's value is "11".
        for (int row = 0; row < 3; ++row)
            list.addRow(QString::number(row), {element(10 + row, 5, 5, 20, 20)});
    }

    static ListElement element(int command, int left, int top, int width, int height) {
        ListElement e;
        e.kind = ListElement::Markup;
        e.commandId = command;
        e.left = left;
        e.top = top;
        e.width = width;
        e.height = height;
        e.value = QString::number(command);
        return e;
    }
    QImage drawn(int row, bool selected) const {
        QImage image(Width, Height + list.rowSpacing(), QImage::Format_RGB32);
        // Magenta marks what drawItem does not paint: the curved corners and the spacing below the
        // row.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        list.drawItem(painter, row, image.rect(), selected);
        return image;
    }
    // Sent to the viewport, where QListWidget takes its mouse events.
    void press(QPoint point) {
        QMouseEvent event(QEvent::MouseButtonPress, point, list.viewport()->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        QMouseEvent release(QEvent::MouseButtonRelease, point, list.viewport()->mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &release);
    }

    CHListBox list;
};
} // namespace

TEST_F(CHListBoxTest, RowsAlternateTheirColoursInCurvedCornerRectangles) {
    // Row 0 takes the second colour given to setRowColours, row 1 the first.
    const QColor expected[] = {Even, Odd, Even};
    for (int row = 0; row < 3; ++row) {
        const QImage image = drawn(row, false);
        // (45,15) is the middle of the 90 by 30 row.
        EXPECT_EQ(image.pixelColor(45, 15), expected[row]) << row;
        EXPECT_EQ(image.pixelColor(45, 0), QColor(Qt::black)) << "outline";
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta)) << "curved corner";
        // y = 30 is the first of the two spacing lines.
        EXPECT_EQ(image.pixelColor(45, Height), QColor(Qt::magenta)) << "spacing below";
    }
    // A negative row paints nothing: the image stays plain magenta.
    EXPECT_EQ(drawn(-1, false), [] {
        QImage none(Width, Height + 2, QImage::Format_RGB32);
        none.fill(Qt::magenta);
        return none;
    }());
}

TEST_F(CHListBoxTest, BackgroundBitmapsReplaceTheColoursOnlyWhenBothAreSet) {
    // With only one background set, the colours stay.
    list.setBackgrounds(filled(Qt::blue), QPixmap());
    EXPECT_EQ(drawn(1, false).pixelColor(45, 15), Odd);
    list.setBackgrounds(filled(Qt::blue), filled(Qt::red));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(drawn(row, false).pixelColor(45, 15), QColor(Qt::blue)) << row;
        // Unselected rows take the first bitmap and the selected row the second. The second also
        // covers the corner at (0,0), which colours leave unpainted.
        EXPECT_EQ(drawn(row, true).pixelColor(45, 15), QColor(Qt::red)) << row;
        EXPECT_EQ(drawn(row, true).pixelColor(0, 0), QColor(Qt::red)) << row;
    }
}

TEST_F(CHListBoxTest, BitmapElementsLeaveOutTheTransparentColourWhenAsked) {
    QPixmap picture(10, 10);
    picture.fill(Qt::black);
    // The left half, x 0 to 4, is green and the right half is black.
    QPainter(&picture).fillRect(0, 0, 5, 10, Qt::green);
    ListElement keyed = element(1, 10, 5, 10, 10);
    keyed.kind = ListElement::Bitmap;
    keyed.bitmap = picture;
    keyed.transparent = 1;
    ListElement opaque = keyed;
    opaque.left = 40;
    opaque.transparent = 0;
    list.clearRows();
    list.addRow(QStringLiteral("a"), {keyed, opaque});
    const QImage image = drawn(0, false);
    // The keyed bitmap sits at x 10 to 19: x 12 is in its green half, x 17 in its black half,
    // where the row colour of row 0 shows through. The opaque copy at x 40 keeps its black at x
    // 47.
    EXPECT_EQ(image.pixelColor(12, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(17, 10), Even) << "black left out";
    EXPECT_EQ(image.pixelColor(47, 10), QColor(Qt::black));
}

TEST_F(CHListBoxTest, ClicksOfAChildWindowGoOnAsItsElementsCommand) {
    // Made without a parent; drawing the row reparents it to the viewport, whose child it then is.
    auto* button = new QPushButton(QStringLiteral("전화"));
    ListElement window = element(42, 40, 4, 40, 20);
    window.kind = ListElement::Window;
    window.window = button;
    list.addRow(QStringLiteral("d"), {window});
    std::vector<int> commands;
    QObject::connect(&list, &CHListBox::command, [&](int id) { commands.push_back(id); });
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Row 3 drawn with its rectangle's top at y 90; the element's offset (40,4) gives the expected
    // geometry (40,94).
    list.drawItem(painter, 3, QRect(0, 90, Width, Height + 2), false);
    EXPECT_EQ(button->parentWidget(), list.viewport());
    EXPECT_EQ(button->geometry(), QRect(40, 94, 40, 20));
    button->click();
    EXPECT_EQ(commands, std::vector<int>{42});
}

TEST_F(CHListBoxTest, RowValuesAndRowHeights) {
    EXPECT_EQ(list.rowValue(1, 0), QStringLiteral("11"));
    // Each row has a single element, so column 1, row 3 and row -1 all give nullopt.
    EXPECT_EQ(list.rowValue(1, 1), std::nullopt);
    EXPECT_EQ(list.rowValue(3, 0), std::nullopt);
    EXPECT_EQ(list.rowValue(-1, 0), std::nullopt);
    list.show();
    EXPECT_EQ(list.visualItemRect(list.item(1)).height(), Height + 2);
    // Row 1 starts after one 30-pixel row and its 2 pixels of spacing.
    EXPECT_EQ(list.visualItemRect(list.item(1)).top(), Height + 2);
    list.clearRows();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.rowValue(0, 0), std::nullopt);
}

TEST_F(CHListBoxTest, ATapSendsTheCommandOfTheElementStrictlyUnderItInTheSelectedRow) {
    list.show();
    std::vector<int> commands;
    QObject::connect(&list, &CHListBox::command, [&](int id) { commands.push_back(id); });
    const int rowTop = Height + 2;
    // Row 1's element spans x 5 to 25 and y 37 to 57, with rowTop = 32, so (15,47) lies inside it.
    press({15, rowTop + 15}); // inside row 1's element: selects the row, then hits the element
    ASSERT_EQ(list.currentRow(), 1);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.front(), 11);
    commands.clear();
    // Outside every element of the selected row, and on an element's edge: nothing.
    for (QPoint outside : {QPoint(60, rowTop + 15), QPoint(5, rowTop + 15), QPoint(15, rowTop + 5),
                           QPoint(25, rowTop + 15)}) {
        // The points are one beyond the element and three on its left, top and right edges. Edges
        // do not count as hits, and the press keeps row 1 selected.
        press(outside);
        EXPECT_EQ(list.currentRow(), 1);
        EXPECT_TRUE(commands.empty()) << outside.x() << "," << outside.y();
    }
}
