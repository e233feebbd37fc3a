#pragma once

#include "widgets/MarkupNode.h"

#include <QString>
#include <vector>

class MarkupTags;

// A markup text and its parsed nodes. The nodes' texts point into the tree's own copy of the
// text, so a tree is moved, never copied.
class MarkupTree {
public:
    // Parses without recursion, so any depth of nesting is safe.
    explicit MarkupTree(const QString& markup);
    MarkupTree(const MarkupTree&) = delete;
    MarkupTree& operator=(const MarkupTree&) = delete;
    MarkupTree(MarkupTree&&) = default;
    MarkupTree& operator=(MarkupTree&&) = default;

    // The first node of the top level, or MarkupNode::None for an empty markup.
    int first() const { return nodeList.empty() ? MarkupNode::None : 0; }
    const MarkupNode& node(int index) const { return nodeList[index]; }
    int size() const { return int(nodeList.size()); }

private:
    // A stretch of text whose nodes become the children of `parent` (or the top level).
    struct Stretch {
        int begin;
        int end;
        int parent;
    };

    void parseStretch(const Stretch& stretch, const MarkupTags& tags,
                      std::vector<Stretch>& pending);
    int skipBlanks(int position, int end) const;
    MarkupNode openingTag(int start, int contentEnd) const;
    static void parseAttributes(QStringView text, std::vector<MarkupAttribute>& attributes);

    QString source;
    std::vector<MarkupNode> nodeList;
};
