#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// One name and value of a tag.
struct MarkupAttribute {
    QString name;
    QString value;
};

// A node of a parsed markup text: a text run (empty tag name) or an element. Nodes refer to
// each other by their index in the tree that holds them.
struct MarkupNode {
    static constexpr int None = -1;

    QString tagName;
    QStringView text; // a run's text; an element's raw content
    std::vector<MarkupAttribute> attributes;
    int firstChild = None;
    int nextSibling = None;

    bool isText() const { return tagName.isEmpty(); }
    // Tag names are matched without regard to case.
    bool is(QLatin1StringView name) const;
    // The first attribute of that name (without regard to case), or nothing.
    const QString* attribute(QLatin1StringView name) const;
};
