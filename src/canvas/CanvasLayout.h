#pragma once

#include <QRect>
#include <vector>

// Where the map page's drawn controls and window controls lie for a client size: the zoom
// squares, the result panel's arrow squares and the boxes of the template's controls. The
// painter draws into these rectangles and the input hit-tests them.
struct CanvasLayout {
    // Clients wider than this draw their controls twice as large, ask for images of their own
    // size and set the panel's rows higher.
    static constexpr int NarrowClientWidth = 320;
    // Sizes of the template's controls at the low density; twice as large on a wide client.
    static constexpr int ZoomBarHeight = 22;     // static 1077
    static constexpr int TrackbarHeight = 22;    // trackbar 1079
    static constexpr int ScalePictureWidth = 70; // static 1082
    static constexpr int CountWidth = 40;        // static 1014

    struct ControlBox {
        int id;
        QRect box;
    };

    // Rectangles from (left, top, right, bottom), right and bottom outside.
    static QRect edges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }

    CanvasLayout() = default;
    CanvasLayout(int w, int h, int uiScale);

    // The bottom fifth of the client, where the result panel lies.
    QRect panelRect() const { return edges(0, 4 * height / 5, width, height); }
    QRect searchBandRect() const { return edges(0, 0, width, height / 9); }
    // The panel's name and distance row: from its top to its bottom, lower on a narrow client.
    int panelRowTop() const { return 41 * height / 50; }
    int panelRowBottom() const { return (width < NarrowClientWidth ? 45 : 44) * height / 50; }
    // The sign before the selected result's name.
    QRect signRect() const {
        return edges(15 * width / 50, panelRowTop(), 15 * width / 50 + 6 * height / 50,
                     panelRowBottom());
    }
    // The window controls' boxes for the window-moved notification. The search box is as high
    // as its buttons: its drop-down list opens below it by itself.
    std::vector<ControlBox> controlBoxes() const;

    int width = 0;
    int height = 0;
    int uiScale = 2;
    QRect zoomInRect;
    QRect zoomOutRect;
    QRect nextResultRect;
    QRect nextPageRect;
    QRect previousResultRect;
    QRect previousPageRect;
};
