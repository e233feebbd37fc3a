/*
 * Looks up a markup node's tag name and attributes without regard to case.
 */
#include "widgets/MarkupNode.h"

bool MarkupNode::is(QLatin1StringView name) const {
    return tagName.compare(name, Qt::CaseInsensitive) == 0;
}

const QString* MarkupNode::attribute(QLatin1StringView name) const {
    for (const MarkupAttribute& attribute : attributes) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute.value;
    }
    return nullptr;
}
