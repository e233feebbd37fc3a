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
    // Whole-number arithmetic on the card's width and height.
    static DetailInfoLayout computed(int width, int height);
    static DetailInfoLayout forCard(bool highResolution, int width, int height);
};
