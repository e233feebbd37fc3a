#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The controls the three sync pages share: picture 207 above a wrapped text, buttons below, each
// centred across the page at a given top.
class SyncPageLayout {
public:
    static constexpr int PictureId = 207;

    // A distance of the low-resolution portrait layout on this page: doubled on a dense screen,
    // where the picture and the text are twice as large, and halved on a page wider than tall,
    // so that the buttons stay on the screen.
    static int scaled(const QWidget* page, int pixels);

    static QLabel* addPicture(QWidget* page, int id);
    static QLabel* addText(QWidget* page, int id, const QString& text);
    static QPushButton* addButton(QWidget* page, int id, const QString& text);

    // Centres the control at its own size; answers its height.
    static int placeCentred(QWidget* control, int pageWidth, int top);
    // Centres the control at that size.
    static void placeCentred(QWidget* control, int pageWidth, int top, QSize size);
    // The text at left with the width, as tall as its lines; answers its height.
    static int placeText(QLabel* text, int left, int width, int top);
    // The picture centred at pictureTop (scaled) and the text across the page textGap (scaled)
    // below the picture's height; answers the picture's height plus the text's, the measure the
    // pages place their lower controls from.
    static int placePictureAndText(QWidget* page, QLabel* picture, QLabel* text, int pictureTop,
                                   int textGap);
};
