#include "directory/MakeGeocodeQuery.h"

#include <gtest/gtest.h>

TEST(MakeGeocodeQuery, CutsAfterTheLotNumber) {
    const struct {
        const char* address;
        const char* query;
    } rows[] = {
        {"서울시 강남구 역삼동 123-45 행운빌딩", "서울시강남구역삼동123"},
        {"종로구 종로1가 12번지", "종로구종로1가12"},
        {"서울시강남구역삼동 123", "서울시강남구역삼동123"},
        // No neighbourhood or street section with a number: unchanged, blanks included.
        {"서울특별시 강남구 테헤란로 152", "서울특별시 강남구 테헤란로 152"},
        {"", ""},
        {"역삼동", "역삼동"},
        {"역삼동 ", "역삼동 "},
        // The number reaches the end of the text.
        {"역삼동 7", "역삼동7"},
        // A later match close to the cut moves it; one further on stops the scan.
        {"명동2가3", "명동2가3"},
        {"명동2 가3", "명동2가3"},
        {"역삼동1 신사동2", "역삼동1신사동2"},
        {"역삼동1 서초구신사동2", "역삼동1"},
        // Other white space is kept; only U+0020 goes.
        {"역삼\t동 9", "역삼\t동9"},
        // Only ASCII digits count.
        {"역삼동１２", "역삼동１２"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeGeocodeQuery(QString::fromUtf8(row.address)), QString::fromUtf8(row.query))
            << row.address;
}
