#include "widgets/MarkupTree.h"

#include <gtest/gtest.h>

namespace {
// The tree written out: runs as their text, elements as NAME[children], siblings one after
// the other.
QString outline(const MarkupTree& tree, int node) {
    QString text;
    for (; node != MarkupNode::None; node = tree.node(node).nextSibling) {
        const MarkupNode& n = tree.node(node);
        if (n.isText())
            text += QLatin1Char('"') + n.text.toString() + QLatin1Char('"');
        else
            text += n.tagName + QLatin1Char('[') + outline(tree, n.firstChild) + QLatin1Char(']');
    }
    return text;
}

struct Case {
    const char* markup;
    const char* outline;
};

class MarkupTreeShape : public testing::TestWithParam<Case> {};
} // namespace

TEST_P(MarkupTreeShape, ParsesAsTheGrammarSays) {
    const MarkupTree tree(QString::fromUtf8(GetParam().markup));
    EXPECT_EQ(outline(tree, tree.first()), QString::fromUtf8(GetParam().outline))
        << GetParam().markup;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTreeShape,
    testing::Values(
        Case{"", ""}, Case{"A", "\"A\""}, Case{"   A b ", "\"A b \""},
        Case{"A<BR/>B", "\"A\"BR[]\"B\""}, Case{"A<BR />B", "\"A\"BR[]\"B\""},
        // Blanks go at the start of content and after an element, not inside a run.
        Case{"<BOLD>  x</BOLD>  y", "BOLD[\"x\"]\"y\""},
        Case{"<A><B>x</B>y</A>z", "A[B[\"x\"]\"y\"]\"z\""},
        // The closing tag is found by counting levels, whatever the names inside.
        Case{"<A><A>x</A>y</A>z", "A[A[\"x\"]\"y\"]\"z\""},
        Case{"<A><B>x</C>y</A>z", "A[B[]]\"z\""},
        // At level zero a closing tag of another name is passed over.
        Case{"<A></B>x</A>y", "A[\"x\"]\"y\""},
        // The closing name must equal the opening name exactly.
        Case{"<A>x</a>y", "A[]"},
        // Never closed: no content and nothing after it.
        Case{"a<B>b</C>c", "\"a\"B[]"}, Case{"<A>x", "A[]"},
        // An empty tag ends the parse of its text; as an opening tag it also opens a level.
        Case{"a<>b", "\"a\""}, Case{"<A>x<>y</A>z", "A[]"},
        Case{"<A>x<>y</>w</A>z", "A[\"x\"]\"z\""},
        // An unterminated tag ends the text.
        Case{"a<b", "\"a\""}, Case{"<A>x</A", "A[]"}, Case{"<ICON TYPE=star/>", "ICON[]"},
        Case{"</X>a", "\"a\""}));

TEST(MarkupTree, AttributesWithoutQuotesInEitherOrderAndAnyCase) {
    const MarkupTree tree(QStringLiteral("<font name=Noto  SI ZE=20 x>z</font>"));
    const MarkupNode& font = tree.node(tree.first());
    EXPECT_TRUE(font.is(QLatin1StringView("FONT")));
    ASSERT_NE(font.attribute(QLatin1StringView("SIZE")), nullptr);
    EXPECT_EQ(*font.attribute(QLatin1StringView("SIZE")), QStringLiteral("20"));
    EXPECT_EQ(*font.attribute(QLatin1StringView("Name")), QStringLiteral("Noto"));
    EXPECT_EQ(font.attributes.size(), 2u) << "a name without a value is dropped";
    EXPECT_EQ(font.text, QStringLiteral("z"));
}

TEST(MarkupTree, ElementsKeepTheirRawContent) {
    const MarkupTree tree(QStringLiteral("<A> <B>x</B> </A>"));
    EXPECT_EQ(tree.node(tree.first()).text, QStringLiteral(" <B>x</B> "));
}

TEST(MarkupTree, TenThousandNestedElementsParseWithoutRecursion) {
    const int depth = 10000;
    const MarkupTree closed(QStringLiteral("<A>").repeated(depth) + QStringLiteral("x") +
                            QStringLiteral("</A>").repeated(depth));
    int node = closed.first();
    int elements = 0;
    while (node != MarkupNode::None && !closed.node(node).isText()) {
        ++elements;
        node = closed.node(node).firstChild;
    }
    EXPECT_EQ(elements, depth);
    ASSERT_NE(node, MarkupNode::None);
    EXPECT_EQ(closed.node(node).text, QStringLiteral("x"));

    const MarkupTree unclosed(QStringLiteral("<A>").repeated(depth) + QStringLiteral("x"));
    EXPECT_EQ(unclosed.size(), 1);
}
