#pragma once

#include <QPoint>
#include <QRect>
#include <array>

// The boxes and font heights of the business card: one fixed table for the dense screen, one
// computed from the card's width and height for the others.
struct DetailInfoLayout {
    enum Label { Category, Rating, Address, Distance, Homepage, Comment, LabelCount };

    QRect name;
    QRect telephonePicture;
    QRect telephone;
    QRect topImage;
    std::array<QRect, LabelCount> labels;
    QRect category;
    QPoint stars;
    QRect address;
    QRect distance;
    QRect homepage;
    QRect comment;
    int nameFontHeight = 0;
    int telephoneFontHeight = 0;
    int textFontHeight = 0;
    int thumbnailSide = 0;

    static DetailInfoLayout highResolution();
    // The dense table is drawn for a card 640 pixels high: on a shorter card the rows below the
    // telephone close up, in proportion, so that the comment still ends on the card.
    static DetailInfoLayout highResolution(int height);
    // Whole-number arithmetic on the card's width and height.
    static DetailInfoLayout computed(int width, int height);
    static DetailInfoLayout forCard(bool highResolution, int width, int height);

private:
    void closeUpRows(int top, int bottom, int fittedBottom);
};
