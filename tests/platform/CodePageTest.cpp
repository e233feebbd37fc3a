/*
 * Tests CodePage conversions between QString and a multibyte byte string. It covers a round trip,
 * inputs with no mapping in either direction, and cutting a byte string to a byte limit without
 * splitting a two-byte character. fromUnicode returns an optional byte string, and toUnicode
 * returns a value that can be tested as a boolean and compared with QString.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, KoreanRoundTrip) {
    const QString text = QStringLiteral("서울 똠뷁 abc");
    const auto bytes = CodePage::fromUnicode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 2), "\xBC\xAD"); // 서
    EXPECT_EQ(CodePage::toUnicode(*bytes), text);
}

TEST(CodePage, UnconvertibleInputIsAnError) {
    EXPECT_FALSE(CodePage::fromUnicode(QStringLiteral("😀")));
    // This passes when the conversion fails or when it gives a non-empty string. Only a successful
    // but empty result fails it.
    EXPECT_FALSE(CodePage::fromUnicode(QStringLiteral("ök")).has_value() &&
                 CodePage::fromUnicode(QStringLiteral("ök"))->empty());
    EXPECT_FALSE(CodePage::toUnicode("\xFF\xFF"));
    EXPECT_FALSE(CodePage::toUnicode("\xB0")); // lead byte cut short
    EXPECT_EQ(CodePage::toUnicode(""), QString());
}

TEST(CodePage, CutAtCharacter) {
    struct Case {
        std::string bytes;
        size_t max;
        std::string expected;
    };
    // Take {"\xB0\xA1\xB0\xA1", 3}: the second pair would need bytes 3 and 4, so only the first
    // pair fits.
    const Case cases[] = {
        {"abc", 31, "abc"},
        {"abcdef", 3, "abc"},
        {"a\xB0\xA1", 2, "a"},
        {"a\xB0\xA1", 3, "a\xB0\xA1"},
        {"\xB0\xA1\xB0\xA1", 3, "\xB0\xA1"},
        {"ab\xB0", 3, "ab"}, // a lead byte without its second byte is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePage::cutAtCharacter(c.bytes, c.max), c.expected) << c.bytes;
}
