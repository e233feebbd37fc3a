#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>

// The query keys of one request, already percent-decoded. Texts arrive as CP949 bytes, as the
// handheld sends them; UTF-8 is accepted too.
class PortalQuery {
public:
    explicit PortalQuery(const std::multimap<std::string, std::string>& params) : params(params) {}

    bool has(const char* key) const { return params.count(key) > 0; }
    QString text(const char* key) const;
    // The whole value as a number; empty when missing or not a number.
    std::optional<double> number(const char* key) const;
    std::optional<long> integer(const char* key) const;
    std::string raw(const char* key) const;

    static QString decodeText(const std::string& bytes);

private:
    const std::multimap<std::string, std::string>& params;
};
