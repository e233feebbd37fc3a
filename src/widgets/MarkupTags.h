#pragma once

#include <QStringView>
#include <vector>

// The tags of a markup text in order, with the closing tag that each opening tag's level ends
// at, so that finding an element's closing tag never rescans the elements nested in it.
class MarkupTags {
public:
    struct Tag {
        int start = 0;            // the "<"
        int end = 0;              // the ">"
        bool closing = false;     // "</"
        bool selfClosing = false; // "/>"
        int levelEnd = -1;        // opening tags: the "</" that closes their level, or -1
    };

    // Tags are found one after the other from the start; an unterminated tag ends the list.
    explicit MarkupTags(QStringView text);

    // The tag that starts at the position, or -1.
    int startingAt(int position) const;
    const Tag& operator[](int index) const { return tags[index]; }
    QStringView closingName(int index) const;
    // The tag that closes the element opened by tag `open` and named `name`: counting from its
    // content, every opening tag opens a level and every closing tag closes one; at level zero
    // the closing name must equal `name`. Tags from `limit` on are outside the text; -1 when no
    // closing tag is found before it.
    int closingTagOf(int open, QStringView name, int limit) const;

private:
    void matchLevels();

    QStringView text;
    std::vector<Tag> tags;
};
