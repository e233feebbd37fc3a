#pragma once

#include <QString>
#include <initializer_list>

namespace tinyxml2 {
class XMLNode;
class XMLElement;
} // namespace tinyxml2

// Reading the web services' XML answers: elements are found by name one level at a time (the
// first child of that name), and an element's text is the value of its first child node, UTF-8.

// The element at the end of path below parent; null when a step is missing.
const tinyxml2::XMLElement* findElement(const tinyxml2::XMLNode* parent,
                                        std::initializer_list<const char*> path);
// The value of the element's first child node as stored (UTF-8 bytes); null for a missing or
// empty element.
const char* elementValue(const tinyxml2::XMLElement* element);
// The element's text decoded with Utf8Decode; empty for a missing or empty element.
QString elementText(const tinyxml2::XMLElement* element);
// The longest leading decimal integer of the text (after blanks), clamped to the int range;
// 0 when there is none.
int leadingInteger(const QString& text);
// The longest leading decimal number with optional sign and fraction (after blanks); 0 when
// there is none.
double leadingNumber(const QString& text);
