#pragma once

#include "PortalReply.h"

#include <QString>
#include <tinyxml2.h>

// Builds one compact UTF-8 XML answer. No white space between elements: the clients take every
// child node of a list as one record.
class XmlAnswer {
public:
    XmlAnswer();

    void open(const char* name);
    // The first attribute of the element just opened.
    void attribute(const char* name, long value);
    void close();
    void field(const char* name, const QString& text);
    void field(const char* name, long value);
    // Printed with the given number of decimals.
    void field(const char* name, double value, int decimals);

    PortalReply reply(int status = 200) const;

private:
    tinyxml2::XMLPrinter printer;
};
