/*
 * Helpers shared by the portal tests: one portal server started on first use and reused by
 * portalGet, CP949 escaping of text for request lines, and a reader for XML answers. XmlReply
 * parses once in its constructor; at, text and number only read the parsed document, stepping
 * through the first child element of each name.
 */
#include "PortalTestSupport.h"

#include "platform/CodePage.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

// A function-local static, built on the first call and kept until the program exits.
PortalServer& sharedPortal() {
    static PortalServer portal;
    return portal;
}

RawHttpResponse portalGet(const std::string& target) {
    return rawGet(sharedPortal().port(), target);
}

namespace {
std::string escaped(const QString& text, bool highBytesToo) {
    std::string encoded;
    // Text that CodePage cannot encode becomes an empty string, so both encoders give an empty
    // result for it.
    for (const unsigned char byte : CodePage::fromUnicode(text).value_or(std::string())) {
        if ((highBytesToo && byte >= 0x80) || byte == ' ') {
            char escape[4];
            // Four bytes hold % and two uppercase hex digits plus the terminator; a blank becomes
            // %20.
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        } else {
            encoded += char(byte);
        }
    }
    return encoded;
}
} // namespace

std::string cp949Raw(const QString& text) {
    return escaped(text, false);
}

std::string cp949Percent(const QString& text) {
    return escaped(text, true);
}

XmlReply::XmlReply(const std::string& body) {
    valid = document.Parse(body.data(), body.size()) == tinyxml2::XML_SUCCESS;
}

const tinyxml2::XMLElement* XmlReply::at(const char* path) const {
    const QStringList steps = QString::fromLatin1(path).split(QLatin1Char('/'));
    const tinyxml2::XMLNode* node = &document;
    for (const QString& step : steps) {
        // Once a step is missing the node stays null, so later steps are skipped and the whole
        // path yields null.
        node = node ? node->FirstChildElement(step.toLatin1().constData()) : nullptr;
    }
    return node ? node->ToElement() : nullptr;
}

QString XmlReply::text(const char* path) const {
    const tinyxml2::XMLElement* element = at(path);
    const char* value = element ? element->GetText() : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

double XmlReply::number(const char* path) const {
    return text(path).toDouble();
}
