/*
 * Reads parsed tinyxml2 documents. An element is found by walking a name path one level at a time,
 * and its text is the value of its first child node, decoded with Utf8Decode. The numbers are read
 * by scanning past leading blanks, a sign and digits with small index helpers, and the result is
 * zero rather than an error when no digits lead.
 */
#include "app/XmlText.h"

#include "app/Utf8.h"

#include <climits>
#include <tinyxml2.h>

namespace {
// Blanks are anything QChar::isSpace accepts, tabs and line breaks included.
qsizetype skipBlanks(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

qsizetype skipSign(const QString& text, qsizetype at) {
    return at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-') ? at + 1 : at;
}

qsizetype skipDigits(const QString& text, qsizetype at) {
    while (at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9')
        ++at;
    return at;
}
} // namespace

const tinyxml2::XMLElement* findElement(const tinyxml2::XMLNode* parent,
                                        std::initializer_list<const char*> path) {
    const tinyxml2::XMLElement* element = nullptr;
    // An empty path gives null. After a missing step, parent is null and the next step returns
    // null; if the last step is missing, the loop ends with element null.
    for (const char* name : path) {
        if (!parent)
            return nullptr;
        element = parent->FirstChildElement(name);
        parent = element;
    }
    return element;
}

const char* elementValue(const tinyxml2::XMLElement* element) {
    // This is the value of the first child node, whatever kind of node it is.
    const tinyxml2::XMLNode* first = element ? element->FirstChild() : nullptr;
    return first ? first->Value() : nullptr;
}

QString elementText(const tinyxml2::XMLElement* element) {
    const char* value = elementValue(element);
    return value ? Utf8Decode(value) : QString();
}

int leadingInteger(const QString& text) {
    const qsizetype start = skipBlanks(text);
    const qsizetype digits = skipSign(text, start);
    const qsizetype end = skipDigits(text, digits);
    // A sign or blanks with no digits give 0, as " -x" does.
    if (end == digits)
        return 0;
    const bool negative = text.at(start) == u'-';
    long long value = 0;
    for (qsizetype at = digits; at < end; ++at) {
        value = value * 10 + (text.at(at).unicode() - u'0');
        // Stopping once the value passes INT_MAX + 1 keeps the long long from overflowing however
        // many digits follow; the clamps below then apply.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    // "-2147483648" gives exactly INT_MIN; "-99999999999" and "99999999999" clamp to INT_MIN and
    // INT_MAX; " -42abc" gives -42.
    if (negative)
        return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double leadingNumber(const QString& text) {
    const qsizetype start = skipBlanks(text);
    const qsizetype digits = skipSign(text, start);
    qsizetype end = skipDigits(text, digits);
    bool hasDigits = end > digits;
    // No exponent is read, so "1e3" gives 1. "12." and ".5" count as numbers; a lone "." gives 0.
    if (end < text.size() && text.at(end) == u'.') {
        const qsizetype fraction = skipDigits(text, end + 1);
        hasDigits = hasDigits || fraction > end + 1;
        end = fraction;
    }
    // The slice starts at the sign, so " -3.5km" converts "-3.5".
    return hasDigits ? QStringView(text).sliced(start, end - start).toDouble() : 0.0;
}
