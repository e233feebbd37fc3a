#pragma once

#include "support/PortalServer.h"
#include "support/RawHttp.h"

#include <QString>
#include <tinyxml2.h>

// One portal for the whole test binary, started on first use.
PortalServer& sharedPortal();
RawHttpResponse portalGet(const std::string& target);

// The CP949 bytes of a text for a request line: raw, or with every byte of 0x80 and above
// percent-encoded. Blanks are always encoded; a raw one would end the request target.
std::string cp949Raw(const QString& text);
std::string cp949Percent(const QString& text);

// An XML answer, walked as the clients walk it: first child element of each name.
class XmlReply {
public:
    explicit XmlReply(const std::string& body);
    bool isValid() const { return valid; }
    // "root/ResultSet/body": null when a step is missing.
    const tinyxml2::XMLElement* at(const char* path) const;
    // The text of the element at the path, "" when missing.
    QString text(const char* path) const;
    double number(const char* path) const;

private:
    tinyxml2::XMLDocument document;
    bool valid = false;
};
