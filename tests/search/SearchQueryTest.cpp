/*
 * A table test for removeQuerySpaces: spaces are dropped unless the text begins with one, tabs are
 * kept, and empty or all-space text comes back unchanged.
 */
#include "search/SearchQuery.h"

#include <gtest/gtest.h>

TEST(SearchQuery, SpacesAreCutOutUnlessTheTextStartsWithOne) {
    const struct {
        const char* query;
        const char* sent;
    } rows[] = {
        {"강남 커피", "강남커피"},    {"a b c", "abc"}, {"a  b ", "ab"}, {"coffee", "coffee"},
        {" 강남 커피", " 강남 커피"}, {"  ", "  "},     {"", ""},        {"a\tb", "a\tb"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(removeQuerySpaces(QString::fromUtf8(row.query)), QString::fromUtf8(row.sent))
            << row.query;
}
