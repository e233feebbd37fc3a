#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>

class CanvasInputHost;
class CanvasView;
class QKeyEvent;
class QWidget;
struct CanvasLayout;

// The map page's stylus and key rules: a drag moves the downloaded image and asks for a new one
// only when the view leaves the image's spare margin; taps on the zoom squares and the result
// panel; a double tap zooms in on its point; a tap and hold sets the position by hand; keys pan,
// zoom and jump to the GPS position. Works on the page's view model, without a window.
class CanvasInput {
public:
    // The context-menu message the platform sends on a tap and hold.
    static constexpr uint32_t TapAndHoldMessage = 0x7B;
    // Whole seconds since 1970-01-01 UTC.
    using Clock = std::function<int64_t()>;

    CanvasInput(CanvasView& view, const CanvasLayout& layout, CanvasInputHost& host,
                QWidget* messageBoxParent, Clock clock = systemSeconds);

    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Ends a press that turned into a hold or a pinch: no drag end and no tap follow.
    void cancelPress();
    void OnTapAndHold(int x, int y);
    // The tapped point becomes the centre of the next level.
    void ZoomAt(int x, int y);
    // Zooms by whole levels (positive: in) so that the place under the point stays under it.
    void zoomAround(int x, int y, int levels);
    // True when the key message is consumed and goes no further.
    bool PreTranslateMessage(const QKeyEvent& event);

    // The stylus is down on the map and its gesture was taken (not refused).
    bool isStylusDown() const;
    void setClock(Clock replacement) { clock = std::move(replacement); }
    // A client point as the message's second parameter carries it, and back.
    static intptr_t pointParam(const QPoint& point);
    static QPoint paramPoint(intptr_t lParam);

    int64_t lastTapTime = 0;

    static int64_t systemSeconds();

private:
    bool inZoomSquare(int x, int y) const;
    void endDrag(int x, int y);
    void tap(int x, int y);
    bool panKey(int key);
    void stepTrackbar(int levels);
    void zoomAroundOneLevel(const QPoint& point, bool in);

    CanvasView& view;
    const CanvasLayout& layout;
    CanvasInputHost& host;
    QWidget* messageBoxParent;
    Clock clock;
};
