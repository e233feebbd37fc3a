/*
 * Checks the text helpers used when reading XML: leadingInteger and leadingNumber parse a number
 * from the start of a string, and findElement with elementText walks a tinyxml2 document by
 * element names. Unparsable input gives 0, and a missing path or null gives nullptr or an empty
 * string.
 */
#include "app/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

TEST(XmlText, LeadingInteger) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"25", 25},
        {"  -7 items", -7},
        {"+3", 3},
        {"4.5", 4},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12abc34", 12},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"0x10", 0},
    };
    // Leading spaces and one sign are accepted, digits stop at the first other character, overflow
    // clamps to INT_MAX or INT_MIN, and "0x10" reads only the 0.
    for (const auto& row : rows)
        EXPECT_EQ(leadingInteger(QString::fromUtf8(row.text)), row.value) << row.text;
}

TEST(XmlText, LeadingNumber) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"127.0276", 127.0276},
        {"-33.5 south", -33.5},
        {" .5", 0.5},
        {"5.", 5.0},
        {"+1.25e3", 1.25},
        {"", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"north 37", 0.0},
        {"nan", 0.0},
        {"inf", 0.0},
    };
    // The exponent is not read, so "+1.25e3" gives 1.25; a lone point, words, nan and inf give 0.
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(row.text)), row.value) << row.text;
}

TEST(XmlText, ElementsByPathAndTheirText) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<a><b>first<i/></b><b>second</b><c><!--note-->x</c><d/>"
                             "<e><f>inner</f>tail</e><g>\xEC\x84\x9C\xEC\x9A\xB8</g></a>"),
              tinyxml2::XML_SUCCESS);
    // elementText returns the value of the first child node: text, a comment's content, or a child
    // element's name, as "f" for e.
    EXPECT_EQ(elementText(findElement(&document, {"a", "b"})), "first");
    EXPECT_EQ(elementText(findElement(&document, {"a", "c"})), "note");
    EXPECT_EQ(elementText(findElement(&document, {"a", "d"})), "");
    EXPECT_EQ(elementText(findElement(&document, {"a", "e"})), "f");
    EXPECT_EQ(elementText(findElement(&document, {"a", "g"})), QString::fromUtf8("서울"));
    EXPECT_EQ(findElement(&document, {"a", "x", "y"}), nullptr);
    EXPECT_EQ(findElement(nullptr, {"a"}), nullptr);
    EXPECT_EQ(elementText(nullptr), "");
}
