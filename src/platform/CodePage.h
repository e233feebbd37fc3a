#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The handheld's ANSI code page, CP949 (Korean), for the settings file and URLs.
class CodePage {
public:
    // Empty when the text holds a character that CP949 lacks.
    static std::optional<std::string> fromUnicode(const QString& text);
    // Empty when the bytes are not valid CP949.
    static std::optional<QString> toUnicode(std::string_view bytes);
    // The longest prefix of at most maxBytes that does not split a double-byte character.
    static std::string_view cutAtCharacter(std::string_view bytes, size_t maxBytes);
};
