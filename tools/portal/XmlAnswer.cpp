/*
 * Wraps a tinyxml2 printer in memory: the constructor writes the XML declaration, open, close and
 * field append elements in call order, and reply copies the printed text into a PortalReply, so
 * every opened element should be closed first.
 */
#include "XmlAnswer.h"

#include <cstdio>

// The second argument asks tinyxml2 for compact output, without line breaks or indentation between
// elements.
XmlAnswer::XmlAnswer() : printer(nullptr, true) {
    printer.PushHeader(false, true);
}

void XmlAnswer::open(const char* name) {
    printer.OpenElement(name, true);
}

void XmlAnswer::attribute(const char* name, long value) {
    printer.PushAttribute(name, int64_t(value));
}

void XmlAnswer::close() {
    printer.CloseElement(true);
}

void XmlAnswer::field(const char* name, const QString& text) {
    printer.OpenElement(name, true);
    // An empty text gives an element with no text node, as with ErrorMessage when an address is
    // found.
    if (!text.isEmpty())
        printer.PushText(text.toUtf8().constData());
    printer.CloseElement(true);
}

void XmlAnswer::field(const char* name, long value) {
    printer.OpenElement(name, true);
    printer.PushText(int64_t(value));
    printer.CloseElement(true);
}

void XmlAnswer::field(const char* name, double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    printer.OpenElement(name, true);
    printer.PushText(text);
    printer.CloseElement(true);
}

PortalReply XmlAnswer::reply(int status) const {
    // Not "text/xml": the server library would gzip text types for a client that, like ours,
    // advertises gzip but never decodes it.
    return {status, "application/xml; charset=UTF-8",
            std::string(printer.CStr(), size_t(printer.CStrSize() - 1))};
}
