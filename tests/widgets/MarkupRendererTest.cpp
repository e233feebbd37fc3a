/*
 * Compares MarkupRenderer's output pixel for pixel with images drawn by hand run by run, using the
 * same canvas, pen and start point. A wrong font, weight, size, line step or advance therefore
 * changes the image. The markup is parsed into a MarkupTree and rendered with the stock font and
 * the fixture's icon list.
 */
#include "widgets/MarkupRenderer.h"

#include "support/GuiApplication.h"
#include "widgets/CHListBox.h"
#include "widgets/MarkupTree.h"

#include <QFontMetrics>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A start point away from the corner, so output that ignores it differs.
constexpr QPoint Origin(7, 4);

class MarkupRendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override { ensureGuiApplication(); }

    QFont baseFont() const {
        QFont font = CHListBox::stockFont();
        font.setPixelSize(CHListBox::BaseFontHeight);
        return font;
    }
    // No pixel size is set, so bold runs are expected in the stock font's own size rather than
    // BaseFontHeight.
    QFont boldFont() const {
        QFont font = CHListBox::stockFont();
        font.setWeight(QFont::Weight(MarkupRenderer::BoldWeight));
        return font;
    }
    QImage canvas() const {
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    QImage rendered(const QString& markup) const {
        QImage image = canvas();
        QPainter painter(&image);
        painter.setFont(baseFont());
        painter.setPen(Qt::black);
        const MarkupTree tree(markup);
        MarkupRenderer(painter, CHListBox::stockFont(), icons).render(tree, Origin);
        return image;
    }
    // What the markup should look like, drawn run by run.
    QImage expected(const std::function<void(QPainter&)>& draw) const {
        QImage image = canvas();
        QPainter painter(&image);
        painter.setPen(Qt::black);
        draw(painter);
        return image;
    }
    // Draws a run with its top-left corner at the point; answers where the next run starts.
    static int run(QPainter& painter, const QFont& font, QPoint at, const QString& text) {
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // drawText takes the baseline, so the ascent is added to put the run's top at `at`; the
        // run's advance gives where the next run starts.
        painter.drawText(at + QPoint(0, metrics.ascent()), text);
        return at.x() + metrics.horizontalAdvance(text);
    }

    std::vector<ListIcon> icons;
};
} // namespace

TEST_F(MarkupRendererTest, LineBreakStartsTwelvePixelsLowerAtTheLeftEdge) {
    const QImage image = expected([&](QPainter& p) {
        run(p, baseFont(), Origin, QStringLiteral("A"));
        run(p, baseFont(), Origin + QPoint(0, 12), QStringLiteral("B"));
    });
    // "AB" must differ, so the match above comes from the break and not from chance.
    EXPECT_EQ(rendered(QStringLiteral("A<BR/>B")), image);
    EXPECT_NE(rendered(QStringLiteral("AB")), image);
}

TEST_F(MarkupRendererTest, BoldEndsWithItsElement) {
    const QImage image = expected([&](QPainter& p) {
        const int x = run(p, boldFont(), Origin, QStringLiteral("x"));
        run(p, baseFont(), {x, Origin.y()}, QStringLiteral("y"));
    });
    EXPECT_EQ(rendered(QStringLiteral("<BOLD>x</BOLD>y")), image);
    // Lower-case names give the same picture, and the blank after the closing tag is not drawn.
    EXPECT_EQ(rendered(QStringLiteral("<bold>x</bold> y")), image);
}

TEST_F(MarkupRendererTest, BoldGoesOnAcrossALineBreak) {
    const QImage image = expected([&](QPainter& p) {
        run(p, boldFont(), Origin, QStringLiteral("a"));
        run(p, boldFont(), Origin + QPoint(0, 12), QStringLiteral("b"));
    });
    EXPECT_EQ(rendered(QStringLiteral("<BOLD>a<BR/>b</BOLD>")), image);
}

TEST_F(MarkupRendererTest, FontTakesSizeAndNameInEitherOrder) {
    const QString face = QStringLiteral("NanumMyeongjo");
    QFont font = CHListBox::stockFont();
    font.setPixelSize(20);
    // The face is listed first with the stock family behind it. Expected and rendered text both
    // use this font, so they match whichever family is found.
    font.setFamilies({face, font.family()});
    const QImage image = expected([&](QPainter& p) { run(p, font, Origin, QStringLiteral("z")); });
    EXPECT_EQ(rendered(QStringLiteral("<FONT SIZE=20 NAME=%1>z</FONT>").arg(face)), image);
    EXPECT_EQ(rendered(QStringLiteral("<Font name=%1 size=20>z</Font>").arg(face)), image);
    // Plain "z" must differ, so the FONT element does change size or face.
    EXPECT_NE(rendered(QStringLiteral("z")), image);
}

TEST_F(MarkupRendererTest, IconsDrawAtTheirSizeWithoutBlackAndMoveThePen) {
    QPixmap star(6, 6);
    star.fill(Qt::black);
    {
        QPainter p(&star);
        // A 6 by 6 icon: a red 4 by 4 square inside a one-pixel black border.
        p.fillRect(1, 1, 4, 4, Qt::red);
    }
    CHListBox list;
    list.addIcon({QStringLiteral("star"), star, 6, 6});
    // The list keeps the icon with black left out; the renderer draws what it is given.
    QPixmap keyed = star;
    // MaskInColor makes every black pixel transparent, leaving only the red square.
    keyed.setMask(star.createMaskFromColor(Qt::black, Qt::MaskInColor));
    icons.push_back({QStringLiteral("star"), keyed, 6, 6});
    const QImage image = expected([&](QPainter& p) {
        // Only the red square is painted, one pixel in from Origin. The following "a" starts 6
        // pixels to the right, the icon's width.
        p.fillRect(QRect(Origin + QPoint(1, 1), QSize(4, 4)), Qt::red);
        run(p, baseFont(), Origin + QPoint(6, 0), QStringLiteral("a"));
    });
    EXPECT_EQ(rendered(QStringLiteral("<ICON TYPE=star/>a")), image);
    const QImage unknown =
        expected([&](QPainter& p) { run(p, baseFont(), Origin, QStringLiteral("a")); });
    // An icon name not in the list draws nothing and leaves the pen where it was.
    EXPECT_EQ(rendered(QStringLiteral("<ICON TYPE=moon/>a")), unknown);
}

TEST(MarkupFontHeight, LeadingDigitsUpToTheLimit) {
    struct Row {
        const char* size;
        int height;
    };
    // Leading digits count ("20px" is 20). Empty, non-numeric, zero and negative sizes fall back
    // to the given 12. 513 comes back as 512, and a number past any integer range as
    // MaximumFontHeight.
    const Row rows[] = {
        {"20", 20},   {"20px", 20}, {"", 12},
        {"x", 12},    {"0", 12},    {"-5", 12},
        {"512", 512}, {"513", 512}, {"99999999999999999999999", MarkupRenderer::MaximumFontHeight}};
    for (const Row& row : rows)
        EXPECT_EQ(MarkupRenderer::fontHeight(QString::fromLatin1(row.size), 12), row.height)
            << row.size;
}

TEST_F(MarkupRendererTest, DeepNestingAndHugeSizesDraw) {
    const int depth = 10000;
    // Ten thousand nested BOLD elements draw like one: "x" bold, then "y" in the base font.
    const QImage deep = rendered(QStringLiteral("<BOLD>").repeated(depth) + QStringLiteral("x") +
                                 QStringLiteral("</BOLD>").repeated(depth) + QStringLiteral("y"));
    EXPECT_EQ(deep, expected([&](QPainter& p) {
                  const int x = run(p, boldFont(), Origin, QStringLiteral("x"));
                  run(p, baseFont(), {x, Origin.y()}, QStringLiteral("y"));
              }));
    QFont largest = CHListBox::stockFont();
    largest.setPixelSize(MarkupRenderer::MaximumFontHeight);
    // 4294967297 is 2^32 + 1, which would be 1 if cut to 32 bits. It is expected to draw at
    // MaximumFontHeight instead.
    EXPECT_EQ(rendered(QStringLiteral("<FONT SIZE=4294967297>W</FONT>")),
              expected([&](QPainter& p) { run(p, largest, Origin, QStringLiteral("W")); }));
}
