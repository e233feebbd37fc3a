/*
 * Draws a MarkupTree onto a QPainter by walking its nodes depth first without recursion. Text runs
 * are drawn at the pen and move it right by their width. FONT and BOLD elements switch the
 * painter's font for their content, ICON draws a named pixmap and moves the pen, and BR sends the
 * pen back to the left edge one fixed step lower. The pen and left edge are member state that
 * render sets and drawRun, applyEffect and drawIcon move, so render must run before the others.
 */
#include "widgets/MarkupRenderer.h"

#include "widgets/MarkupTree.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

MarkupRenderer::MarkupRenderer(QPainter& painter, const QFont& stockFont,
                               const std::vector<ListIcon>& icons)
    : painter(painter), stockFont(stockFont), icons(icons) {}

// Depth first with a stack of its own: each element pushes where to go on after its content
// and the font to restore then.
void MarkupRenderer::render(const MarkupTree& tree, QPoint topLeft) {
    struct Resume {
        int next;
        QFont font;
    };
    pen = topLeft;
    leftEdge = topLeft.x();
    std::vector<Resume> resume;
    int current = tree.first();
    // The walk ends only when the current sibling chain is used up and no entered element is still
    // waiting to be left.
    while (current != MarkupNode::None || !resume.empty()) {
        // End of a chain: leave the innermost element, put back the font it started with, and
        // carry on with its next sibling.
        if (current == MarkupNode::None) {
            painter.setFont(resume.back().font);
            current = resume.back().next;
            resume.pop_back();
            continue;
        }
        const MarkupNode& node = tree.node(current);
        if (node.isText()) {
            drawRun(node.text);
            current = node.nextSibling;
            continue;
        }
        // Pushed before applyEffect changes the font, so the element's own font ends with its
        // content; an element without children, such as a BR, still pushes and is popped on the
        // next pass.
        resume.push_back({node.nextSibling, painter.font()});
        applyEffect(node);
        current = node.firstChild;
    }
}

void MarkupRenderer::drawRun(QStringView text) {
    const QString run = text.toString();
    const QFontMetrics metrics(painter.font());
    // drawText takes a baseline point, so the ascent is added to put the top of the run at the
    // pen.
    painter.drawText(QPoint(pen.x(), pen.y() + metrics.ascent()), run);
    pen.rx() += metrics.horizontalAdvance(run);
}

void MarkupRenderer::applyEffect(const MarkupNode& element) {
    if (element.is(QLatin1StringView("FONT")) || element.is(QLatin1StringView("BOLD"))) {
        painter.setFont(fontOf(element));
    } else if (element.is(QLatin1StringView("ICON"))) {
        if (const QString* type = element.attribute(QLatin1StringView("TYPE")))
            drawIcon(*type);
    } else if (element.is(QLatin1StringView("BR"))) {
        // A fixed step, not the current font's line height, so a BR inside a large FONT still
        // moves down only LineBreakHeight pixels.
        pen = QPoint(leftEdge, pen.y() + LineBreakHeight);
    }
}

QFont MarkupRenderer::fontOf(const MarkupNode& element) const {
    // Each font starts from the stock font, not from the enclosing element's font, so nested FONT
    // sizes do not add up.
    QFont font = stockFont;
    // BOLD keeps the stock size and family and changes only the weight; any SIZE or NAME it
    // carries is ignored.
    if (element.is(QLatin1StringView("BOLD"))) {
        font.setWeight(QFont::Weight(BoldWeight));
        return font;
    }
    if (const QString* size = element.attribute(QLatin1StringView("SIZE")))
        font.setPixelSize(fontHeight(*size, QFontInfo(stockFont).pixelSize()));
    if (const QString* name = element.attribute(QLatin1StringView("NAME")))
        font.setFamilies({name->left(MaximumFaceLength), stockFont.family()});
    return font;
}

int MarkupRenderer::fontHeight(const QString& size, int stockHeight) {
    int height = 0;
    // Digits are read until the first non-digit, so "20px" gives 20 and "-3" gives 0.
    for (QChar c : size) {
        if (c < u'0' || c > u'9')
            break;
        // Capped at every step, which also keeps long digit strings from overflowing: "999" goes
        // 9, 99, then 999 capped to 512, and a further digit gives 5129, capped to 512 again.
        height = std::min(height * 10 + (c.unicode() - u'0'), MaximumFontHeight);
    }
    // A result of 0, as from "", "0" or "abc", falls back to stockHeight.
    return height > 0 ? height : stockHeight;
}

void MarkupRenderer::drawIcon(const QString& name) {
    // Linear search where the first exact, case-sensitive name match wins; an unknown name draws
    // nothing and leaves the pen where it is.
    for (const ListIcon& icon : icons) {
        if (icon.name == name) {
            painter.drawPixmap(QRect(pen, QSize(icon.width, icon.height)), icon.bitmap);
            pen.rx() += icon.width;
            return;
        }
    }
}
