/*
 * Finds every "<"…">" pair of a markup text in one scan, records each as a Tag with its kind, and
 * then links each opening tag to the closing tag that ends its nesting level. closingTagOf follows
 * those links to jump over whole nested levels while looking for an element's closing tag.
 * startingAt finds the tag at a text position by binary search, which works because tags are
 * recorded in order of start. The object holds only a view of the text, so the text must outlive
 * it.
 */
#include "widgets/MarkupTags.h"

#include <algorithm>

MarkupTags::MarkupTags(QStringView text) : text(text) {
    qsizetype position = text.indexOf(u'<');
    while (position >= 0) {
        // The search for ">" starts after this "<", and the next "<" is looked for only after that
        // ">", so a "<" inside a tag does not start a tag of its own.
        const qsizetype end = text.indexOf(u'>', position + 1);
        if (end < 0)
            break;
        Tag tag;
        tag.start = int(position);
        tag.end = int(end);
        // "</" wins over a trailing slash: "</x/>" counts as closing, not as self-closing.
        tag.closing = position + 1 < text.size() && text[position + 1] == u'/';
        tag.selfClosing = !tag.closing && end > position + 1 && text[end - 1] == u'/';
        tags.push_back(tag);
        position = text.indexOf(u'<', end + 1);
    }
    matchLevels();
}

// One pass with a stack: a closing tag ends the level of the innermost opening tag still open.
void MarkupTags::matchLevels() {
    std::vector<int> open;
    for (int i = 0; i < int(tags.size()); ++i) {
        if (tags[i].closing) {
            // A closing tag with nothing open is ignored. Names are not compared here, so in
            // "<a><b></a>" the "</a>" ends the level of "<b>", and "<a>" keeps levelEnd -1.
            if (!open.empty()) {
                tags[open.back()].levelEnd = i;
                open.pop_back();
            }
        } else if (!tags[i].selfClosing) {
            open.push_back(i);
        }
    }
}

int MarkupTags::startingAt(int position) const {
    const auto found = std::lower_bound(tags.begin(), tags.end(), position,
                                        [](const Tag& tag, int at) { return tag.start < at; });
    // Only an exact start counts; a position inside a tag or in plain text gives -1.
    return found != tags.end() && found->start == position ? int(found - tags.begin()) : -1;
}

QStringView MarkupTags::closingName(int index) const {
    const Tag& tag = tags[index];
    // Skips "</" and stops before ">": a tag from 10 to 13, "</b>", gives 1 character from 12,
    // "b". The comparison in closingTagOf is exact, so "</B>" does not close "<b>".
    return text.mid(tag.start + 2, tag.end - tag.start - 2);
}

int MarkupTags::closingTagOf(int open, QStringView name, int limit) const {
    int i = open + 1;
    while (i < int(tags.size()) && tags[i].start < limit) {
        const Tag& tag = tags[i];
        if (tag.closing) {
            if (closingName(i) == name)
                return i;
            ++i;
        } else if (tag.selfClosing) {
            ++i;
        } else {
            // A nested level: go on after the tag that closes it.
            if (tag.levelEnd < 0)
                return -1;
            // One step past the whole nested level, so closing tags inside it are never taken for
            // this element's.
            i = tag.levelEnd + 1;
        }
    }
    return -1;
}
