/*
 * Pins the pixel rectangles of the detail card layout. computed derives them from width and height
 * with integer arithmetic. forCard picks between that and the fixed highResolution table for dense
 * screens. On a card shorter than the table, the dense rows are pulled up so they fit.
 */
#include "search/DetailInfoLayout.h"

#include <gtest/gtest.h>

TEST(DetailInfoLayout, ComputedFromWidthAndHeightInWholeNumbers) {
    // 240 x 268: n 0, e 11, a 77, b 89, r 216, y1 186, y2 207.
    const DetailInfoLayout narrow = DetailInfoLayout::computed(240, 268);
    EXPECT_EQ(narrow.name, QRect(QPoint(129, 10), QPoint(229, 49)));
    EXPECT_EQ(narrow.telephonePicture, QRect(89, 55, 16, 16));
    EXPECT_EQ(narrow.telephone, QRect(QPoint(107, 57), QPoint(229, 69)));
    EXPECT_EQ(narrow.topImage, QRect(89, 10, 40, 20));
    // Labels are 77 wide from x 0, and values start at 89 with a width of 127, ending at 216.
    EXPECT_EQ(narrow.labels[DetailInfoLayout::Category], QRect(0, 80, 77, 11));
    // Heights follow textFontHeight 11: one-line rows are 11, category and address take two lines
    // (22), and the comment takes three (33).
    EXPECT_EQ(narrow.category, QRect(89, 80, 127, 22));
    // Rating's top of 112 is 80 + 22 + 10, placing it below the two-line category.
    EXPECT_EQ(narrow.labels[DetailInfoLayout::Rating], QRect(0, 112, 77, 11));
    EXPECT_EQ(narrow.stars, QPoint(89, 112));
    EXPECT_EQ(narrow.address, QRect(89, 133, 127, 22));
    EXPECT_EQ(narrow.distance, QRect(89, 165, 127, 22));
    EXPECT_EQ(narrow.homepage, QRect(89, 186, 127, 11));
    EXPECT_EQ(narrow.labels[DetailInfoLayout::Comment], QRect(0, 207, 77, 11));
    EXPECT_EQ(narrow.comment, QRect(89, 207, 127, 33));
    EXPECT_EQ(narrow.textFontHeight, 11);
    EXPECT_EQ(narrow.telephoneFontHeight, 13);
    EXPECT_EQ(narrow.thumbnailSide, 60);

    // 320 x 188 (landscape): n 1, e 12, a 57, b 73, r 288, y1 193, y2 215.
    const DetailInfoLayout wide = DetailInfoLayout::computed(320, 188);
    // At 320 x 188 the text height is 12, so two-line rows are 24, the comment is 36 and the
    // thumbnail grows to 80.
    EXPECT_EQ(wide.telephone, QRect(QPoint(91, 57), QPoint(309, 70)));
    EXPECT_EQ(wide.labels[DetailInfoLayout::Category], QRect(0, 81, 57, 12));
    EXPECT_EQ(wide.labels[DetailInfoLayout::Rating], QRect(0, 115, 57, 12));
    EXPECT_EQ(wide.stars, QPoint(73, 115));
    EXPECT_EQ(wide.address, QRect(73, 137, 215, 24));
    EXPECT_EQ(wide.distance, QRect(73, 171, 215, 24));
    EXPECT_EQ(wide.homepage, QRect(73, 193, 215, 12));
    EXPECT_EQ(wide.comment, QRect(73, 215, 215, 36));
    EXPECT_EQ(wide.telephoneFontHeight, 14);
    EXPECT_EQ(wide.thumbnailSide, 80);
}

TEST(DetailInfoLayout, DenseScreenTable) {
    // Dense screens take the table, so a 480 x 620 card gets its fixed rectangles and font
    // heights.
    const DetailInfoLayout dense = DetailInfoLayout::forCard(true, 480, 620);
    EXPECT_EQ(dense.name, QRect(200, 10, 280, 100));
    EXPECT_EQ(dense.telephonePicture, QRect(160, 113, 32, 32));
    EXPECT_EQ(dense.labels[DetailInfoLayout::Homepage], QRect(0, 470, 135, 30));
    EXPECT_EQ(dense.comment, QRect(160, 510, 280, 100));
    EXPECT_EQ(dense.stars, QPoint(160, 270));
    EXPECT_EQ(dense.nameFontHeight, 30);
    EXPECT_EQ(dense.thumbnailSide, 135);
    // Without the dense flag, forCard gives the same result as computed.
    EXPECT_EQ(DetailInfoLayout::forCard(false, 240, 268).name,
              DetailInfoLayout::computed(240, 268).name);
}

TEST(DetailInfoLayout, DenseRowsCloseUpOnAShorterCard) {
    const DetailInfoLayout table = DetailInfoLayout::highResolution();
    // The card is 536 tall, which is 84 shorter than 620.
    const DetailInfoLayout fitted = DetailInfoLayout::forCard(true, 480, 536);
    EXPECT_EQ(fitted.name, table.name);
    EXPECT_EQ(fitted.telephone, table.telephone);
    EXPECT_EQ(fitted.comment.bottom(), 530);
    // Under integer division 30 * 370 / 450 is 24, so the category starts at 184.
    EXPECT_EQ(fitted.category.top(), 160 + 30 * 370 / 450);
    const QRect rows[] = {fitted.category, QRect(fitted.stars, QSize(1, 18)),
                          fitted.address,  fitted.distance,
                          fitted.homepage, fitted.comment};
    // The value rows, stars included, must keep their order without overlapping.
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_LE(rows[i - 1].bottom(), rows[i].top()) << i;
    for (int label = 0; label < DetailInfoLayout::LabelCount; ++label)
        EXPECT_LE(fitted.labels[label].height(), table.labels[label].height());
    // Pulled-up labels never grow, and the address label still lines up with its value.
    EXPECT_EQ(fitted.labels[DetailInfoLayout::Address].top(), fitted.address.top());
}
