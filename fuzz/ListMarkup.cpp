// Arbitrary text through the list's markup parser and renderer: any nesting, unterminated tags
// and font sizes must parse and draw.
#include "widgets/ListIcon.h"
#include "widgets/MarkupRenderer.h"
#include "widgets/MarkupTree.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>

namespace {
void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_ListMarkup";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole run
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    const QString markup =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MarkupTree tree(markup);
    for (int i = 0; i < tree.size(); ++i) {
        const MarkupNode& node = tree.node(i);
        if (node.firstChild >= tree.size() || node.nextSibling >= tree.size())
            __builtin_trap();
    }
    static const std::vector<ListIcon> icons{{QStringLiteral("star"), QPixmap(8, 8), 8, 8}};
    QImage image(120, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    MarkupRenderer(painter, QGuiApplication::font(), icons).render(tree, {2, 2});
    return 0;
}
