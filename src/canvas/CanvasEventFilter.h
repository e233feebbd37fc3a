#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class CanvasInput;
class QEventPoint;
class QKeyEvent;
class QTouchEvent;
class QWheelEvent;
class QWidget;

// Turns the map page's Qt events into its stylus and key rules. The left mouse button and one
// finger are the stylus. A press held still for half a second, the right button and the
// context-menu key are a tap and hold, sent to the page as message 0x7B. The wheel and a
// two-finger pinch zoom by whole levels around the pointer. Key messages for the page and its
// controls are pre-translated before the control with the focus sees them.
class CanvasEventFilter : public QObject {
public:
    // The platform's tap and hold: held this long without moving past the drag distance.
    static constexpr int HoldMs = 500;
    // One notch of a mouse wheel.
    static constexpr int WheelNotch = 120;

    // Filters the application's events for the canvas, which must outlive the filter.
    CanvasEventFilter(QWidget* canvas, CanvasInput& input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isCanvasOrControl(QObject* object) const;
    bool keyEvent(QObject* watched, const QKeyEvent& event);
    bool pointerEvent(QEvent* event);
    void press(const QPoint& point);
    void move(const QPoint& point);
    void release(const QPoint& point);
    void hold();
    void tapAndHold(const QPoint& point);
    QPoint position(const QEventPoint& finger) const;
    void touch(const QTouchEvent& event);
    void pinch(const QTouchEvent& event);
    void wheel(const QWheelEvent& event);

    QWidget* canvas;
    CanvasInput& input;
    QTimer holdTimer;
    QPoint pressPoint;
    // A stylus press is in progress; it may have been refused by the rules.
    bool pressed = false;
    bool pastSlop = false;
    // The press became a tap and hold: its release ends nothing.
    bool held = false;
    bool pinching = false;
    QPoint pinchCentre;
    double pinchStartDistance = 0;
    double pinchDistance = 0;
    int wheelRemainder = 0;
};
