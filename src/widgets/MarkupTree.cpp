/*
 * Parses markup into a flat vector of nodes and keeps its own copy of the text, which every node's
 * text view points into. The constructor finds the tags once with MarkupTags and then works
 * through a stack of stretches. parseStretch turns one stretch into a chain of sibling nodes,
 * linked by nextSibling and by the parent's firstChild, and pushes each element's content as a new
 * stretch for later. The top-level stretch is parsed first, so node 0 is the first top-level node,
 * and every child has a larger index than its parent.
 */
#include "widgets/MarkupTree.h"

#include "widgets/MarkupTags.h"

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
} // namespace

MarkupTree::MarkupTree(const QString& markup) : source(markup) {
    // MarkupTags views the member copy, not the argument, so its positions are the same ones the
    // node views use.
    const MarkupTags tags(source);
    // The whole text is the first stretch, and it has no parent.
    std::vector<Stretch> pending{{0, int(source.size()), MarkupNode::None}};
    while (!pending.empty()) {
        const Stretch stretch = pending.back();
        pending.pop_back();
        parseStretch(stretch, tags, pending);
    }
}

// The nodes of one stretch in order; each element's content is left in `pending` for later.
void MarkupTree::parseStretch(const Stretch& stretch, const MarkupTags& tags,
                              std::vector<Stretch>& pending) {
    int previous = MarkupNode::None;
    // Links each new node to the one before it in this stretch or, for the first one, to the
    // parent's firstChild; a first node at the top level needs no link because first() returns 0.
    const auto append = [&](MarkupNode node) {
        const int index = int(nodeList.size());
        // Links are indices, since push_back may move the nodes to new storage.
        nodeList.push_back(std::move(node));
        if (previous != MarkupNode::None)
            nodeList[previous].nextSibling = index;
        else if (stretch.parent != MarkupNode::None)
            nodeList[stretch.parent].firstChild = index;
        previous = index;
        return index;
    };
    const QStringView text(source);
    int position = skipBlanks(stretch.begin, stretch.end);
    while (position < stretch.end) {
        if (text[position] != u'<') {
            qsizetype next = text.indexOf(u'<', position);
            // A run ends at the next "<" or at the stretch end; a "<" beyond the end belongs to
            // text after this element. Leading blanks were skipped, but blanks at the end of a run
            // are kept.
            if (next < 0 || next > stretch.end)
                next = stretch.end;
            MarkupNode run;
            run.text = text.mid(position, next - position);
            append(std::move(run));
            position = int(next);
            continue;
        }
        const int tag = tags.startingAt(position);
        // A "<" with no ">" after it has no Tag, and the rest of the stretch is dropped.
        if (tag < 0)
            return; // unterminated
        if (tags[tag].closing) {
            position = skipBlanks(tags[tag].end + 1, stretch.end); // a stray closing tag
            continue;
        }
        MarkupNode element = openingTag(tags[tag].start, tags[tag].end);
        if (element.tagName.isEmpty())
            return; // "<>" ends the parse of this text
        const QString name = element.tagName;
        const int index = append(std::move(element));
        // A self-closing element gets no content stretch, so its firstChild stays None.
        if (tags[tag].selfClosing) {
            position = skipBlanks(tags[tag].end + 1, stretch.end);
            continue;
        }
        // The search stops at the stretch end, so a closing tag outside the enclosing element is
        // never matched.
        const int closing = tags.closingTagOf(tag, name, stretch.end);
        if (closing < 0)
            return; // no content, and nothing after it
        const int contentBegin = tags[tag].end + 1;
        // The element's text is its raw content, nested tags and blanks included: for "<B> hi
        // </B>" it is " hi ", while the child stretch starts after the leading blank.
        nodeList[index].text = text.mid(contentBegin, tags[closing].start - contentBegin);
        // Pushed rather than parsed now: this element's children are parsed only after the rest of
        // the current stretch. The element is already in nodeList, so its index stays valid for
        // the links.
        pending.push_back(
            {skipBlanks(contentBegin, tags[closing].start), tags[closing].start, index});
        position = skipBlanks(tags[closing].end + 1, stretch.end);
    }
}

int MarkupTree::skipBlanks(int position, int end) const {
    while (position < end && isBlank(source[position]))
        ++position;
    return position;
}

// The tag between "<" at start and ">" at end: its name and attributes.
MarkupNode MarkupTree::openingTag(int start, int end) const {
    // The text strictly between "<" and ">"; the slash of a self-closing tag is removed before
    // attributes are read, so "<BR/>" gives the name "BR".
    QStringView inside = QStringView(source).mid(start + 1, end - start - 1);
    if (inside.endsWith(u'/'))
        inside.chop(1);
    qsizetype nameStart = 0;
    while (nameStart < inside.size() && isBlank(inside[nameStart]))
        ++nameStart;
    qsizetype nameEnd = nameStart;
    // The name runs to the first blank, so "<FONT SIZE=20>" gives "FONT" and leaves " SIZE=20" for
    // the attributes.
    while (nameEnd < inside.size() && !isBlank(inside[nameEnd]))
        ++nameEnd;
    MarkupNode element;
    element.tagName = inside.mid(nameStart, nameEnd - nameStart).toString();
    parseAttributes(inside.mid(nameEnd), element.attributes);
    return element;
}

// NAME=VALUE pairs without quotes: blanks inside a name are dropped, a value ends at a blank.
void MarkupTree::parseAttributes(QStringView text, std::vector<MarkupAttribute>& attributes) {
    qsizetype i = 0;
    while (i < text.size()) {
        // With " SIZE = 20", the blanks around the name are dropped, but the value starts just
        // after "=", where the blank ends it at once. That gives SIZE an empty value, and "20" is
        // then read as a name without "=", which ends the parse.
        while (i < text.size() && isBlank(text[i]))
            ++i;
        QString name;
        while (i < text.size() && text[i] != u'=') {
            if (!isBlank(text[i]))
                name.append(text[i]);
            ++i;
        }
        if (i >= text.size())
            return; // a name without a value
        // Quotes are not removed, so SIZE="20" keeps both quote marks in its value.
        const qsizetype valueStart = ++i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        attributes.push_back({name, text.mid(valueStart, i - valueStart).toString()});
    }
}
