/*
 * Reads typed values from one request's query map: raw gives a key's bytes or an empty string,
 * text decodes them, and number and integer accept a value only when the whole string parses.
 */
#include "PortalQuery.h"

#include "platform/CodePage.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

std::string PortalQuery::raw(const char* key) const {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

QString PortalQuery::decodeText(const std::string& bytes) {
    if (const std::optional<QString> text = CodePage::toUnicode(bytes))
        return *text;
    // When the code page conversion yields no value, the same bytes are read as UTF-8 instead.
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString PortalQuery::text(const char* key) const {
    return decodeText(raw(key));
}

std::optional<double> PortalQuery::number(const char* key) const {
    const std::string value = raw(key);
    if (value.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double result = std::strtod(value.c_str(), &end);
    // The end check rejects trailing text such as "37.5x", errno catches overflow, and isfinite
    // rejects "inf" and "nan", which strtod would otherwise accept.
    if (errno != 0 || *end != '\0' || !std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<long> PortalQuery::integer(const char* key) const {
    const std::string value = raw(key);
    if (value.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long result = std::strtol(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return std::nullopt;
    return result;
}
