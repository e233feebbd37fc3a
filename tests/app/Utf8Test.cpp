/*
 * Checks Utf8Encode and Utf8Decode against fixed byte tables, covering ASCII, two- and three-byte
 * sequences, surrogate pairs, malformed input and the size limit of a Utf8BufferBytes buffer.
 * encode wraps Utf8Encode into a std::string and fails the test if encoding is refused. units
 * builds text from exact UTF-16 code units. The round trip feeds encode's output back through
 * Utf8Decode.
 */
#include "app/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::string encode(const QString& text) {
    // The zero-filled buffer supplies the terminator at which std::string(buffer) stops.
    char buffer[Utf8BufferBytes] = {};
    EXPECT_TRUE(Utf8Encode(text, buffer));
    return std::string(buffer);
}

// Appends raw code units one by one, so an unpaired surrogate half can be put in on purpose.
QString units(std::initializer_list<char16_t> list) {
    QString text;
    for (char16_t u : list)
        text.append(QChar(u));
    return text;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    QString expected;
};
} // namespace

TEST(Utf8, EncodeTable) {
    EXPECT_EQ(encode(units({0xAC00})), "\xEA\xB0\x80");
    EXPECT_EQ(encode(units({0x41, 0x3D})), "\x41\x3D");
    EXPECT_EQ(encode(units({0xE9})), "\xC3\xA9");
    EXPECT_EQ(encode(units({0x7FF, 0x800})), "\xDF\xBF\xE0\xA0\x80");
    EXPECT_EQ(encode(QString()), "");
    // A surrogate pair becomes one four-byte sequence; a lone half keeps three bytes.
    EXPECT_EQ(encode(units({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
    EXPECT_EQ(encode(units({0xD83D, 0x41})), "\xED\xA0\xBD\x41");
}

TEST(Utf8, EncodeCopiesOnlyTheBytesProduced) {
    char buffer[Utf8BufferBytes];
    // The 'Z' fill shows that the byte right after the encoded "ab" is left untouched.
    std::fill(std::begin(buffer), std::end(buffer), 'Z');
    ASSERT_TRUE(Utf8Encode(QStringLiteral("ab"), buffer));
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], 'b');
    EXPECT_EQ(buffer[2], 'Z');
}

TEST(Utf8, EncodeRefusesTextThatLeavesNoRoomForTheZero) {
    // The buffer is eight bytes longer than Utf8BufferBytes, so a write past the limit stays
    // inside the array and shows up in the check at the end.
    char buffer[Utf8BufferBytes + 8] = {};
    EXPECT_TRUE(Utf8Encode(QString(1023, QLatin1Char('a')), buffer));
    std::fill(std::begin(buffer), std::end(buffer), 'Z');
    EXPECT_FALSE(Utf8Encode(QString(1024, QLatin1Char('a')), buffer));
    // 341 syllables are 1023 bytes; one more would need 1026.
    EXPECT_TRUE(Utf8Encode(QString(341, QChar(0xAC00)), buffer));
    EXPECT_FALSE(Utf8Encode(QString(342, QChar(0xAC00)), buffer));
    EXPECT_EQ(buffer[Utf8BufferBytes], 'Z');
}

TEST(Utf8, DecodeTable) {
    // Invalid or truncated sequences are dropped without output, except the six-byte row, which
    // yields one replacement character.
    const std::vector<DecodeCase> cases = {
        {"syllable", "\xEA\xB0\x80", units({0xAC00})},
        {"delete dropped", "\x41\x7F\x42", units({0x41, 0x42})},
        {"two bytes", "\xC3\xA9", units({0xE9})},
        {"empty", "", QString()},
        {"stray continuation", "\x80\x41\xBF", units({0x41})},
        {"fe and ff", "\xFE\xFF\x41", units({0x41})},
        {"outside the basic plane", "\xF0\x9F\x98\x80", units({0xD83D, 0xDE00})},
        {"stored six-byte pair", "\xED\xA0\xBD\xED\xB8\x80", units({0xD83D, 0xDE00})},
        {"five bytes skip the first continuation", "\xF8\x88\x8A\xB0\x80", units({0xAC00})},
        {"six bytes", "\xFC\x80\x80\x80\x80\x80\x41", units({0xFFFD, 0x41})},
        {"cut short by the end", "\x41\xEA\xB0", units({0x41})},
        {"four bytes cut short", "\xF0\x9F", QString()},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Utf8Decode(c.bytes.c_str()), c.expected) << c.name;
}

TEST(Utf8, RoundTripOfKoreanText) {
    const QString text = QStringLiteral("서울특별시 중구 태평로1가 31 똠뷁 😀");
    EXPECT_EQ(Utf8Decode(encode(text).c_str()), text);
}
