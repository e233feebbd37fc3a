#pragma once

#include "widgets/ListIcon.h"

#include <QFont>
#include <QPoint>
#include <vector>

class MarkupTree;
struct MarkupNode;
class QPainter;

// Draws a parsed markup text with a pen that moves right along each run and icon and down at
// each line break. Fonts derive from the stock font; each element's font ends with it.
class MarkupRenderer {
public:
    static constexpr int LineBreakHeight = 12;
    static constexpr int BoldWeight = 700;
    static constexpr int MaximumFaceLength = 32;
    // FONT heights above this are drawn at this height.
    static constexpr int MaximumFontHeight = 512;

    // Icons are looked up by name, first match; their bitmaps are drawn as they are.
    MarkupRenderer(QPainter& painter, const QFont& stockFont, const std::vector<ListIcon>& icons);

    // Draws in the painter's current font and pen, starting at the top-left corner.
    void render(const MarkupTree& tree, QPoint topLeft);

    // The height a FONT element's SIZE asks for: its leading decimal digits, at most
    // MaximumFontHeight; 0 (none) is the stock font's height.
    static int fontHeight(const QString& size, int stockHeight);

private:
    void drawRun(QStringView text);
    void applyEffect(const MarkupNode& element);
    QFont fontOf(const MarkupNode& element) const;
    void drawIcon(const QString& name);

    QPainter& painter;
    QFont stockFont;
    const std::vector<ListIcon>& icons;
    QPoint pen;
    int leftEdge = 0;
};
