/*
 * Turns mouse, touch, wheel and key events on the map page into CanvasInput calls. Keys count on
 * the canvas or any child of it, pointer events only on the canvas itself. A press starts the hold
 * timer; a move past the drag distance or a release stops it. If the timer fires first, the press
 * is cancelled and a tap-and-hold message goes to the canvas in place of a release. Two fingers
 * switch to a pinch, and both pinches and wheel notches end in zoomAround by whole levels.
 */
#include "canvas/CanvasEventFilter.h"

#include "canvas/CanvasInput.h"
#include "platform/WindowMessage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

namespace {
double distance(const QPoint& a, const QPoint& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
} // namespace

CanvasEventFilter::CanvasEventFilter(QWidget* canvas, CanvasInput& input)
    : QObject(canvas), canvas(canvas), input(input) {
    canvas->setAttribute(Qt::WA_AcceptTouchEvents);
    canvas->setFocusPolicy(Qt::StrongFocus);
    holdTimer.setSingleShot(true);
    // Single-shot: each press that starts it can become at most one hold.
    holdTimer.setInterval(HoldMs);
    connect(&holdTimer, &QTimer::timeout, this, [this] { hold(); });
    // Installed on the whole application rather than on the canvas, so that key events for the
    // canvas's child controls pass through here too.
    qApp->installEventFilter(this);
}

bool CanvasEventFilter::isCanvasOrControl(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && (widget == canvas || canvas->isAncestorOf(widget));
}

bool CanvasEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return isCanvasOrControl(watched) && keyEvent(watched, *static_cast<QKeyEvent*>(event));
    if (watched != canvas)
        return false;
    // The keys reach the map as soon as it is shown.
    if (type == QEvent::Show && !canvas->isAncestorOf(QApplication::focusWidget()))
        canvas->setFocus();
    return pointerEvent(event);
}

// The context-menu key has no point of its own: it sets the middle of the page.
bool CanvasEventFilter::keyEvent(QObject* watched, const QKeyEvent& event) {
    // CanvasInput sees every key first; only the context-menu key press on the canvas itself falls
    // through to the tap-and-hold.
    if (input.PreTranslateMessage(event))
        return true;
    if (watched != canvas || event.type() != QEvent::KeyPress || event.key() != Qt::Key_Menu)
        return false;
    tapAndHold(canvas->rect().center());
    return true;
}

bool CanvasEventFilter::pointerEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        // A left-button drag moves, and a right press acts as tap-and-hold. Other non-left buttons
        // and buttonless moves are left to Qt. A left double click counts as a new press.
        if (event->type() == QEvent::MouseMove && mouse->buttons() & Qt::LeftButton)
            move(point);
        else if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
            tapAndHold(point);
        else if (mouse->button() != Qt::LeftButton)
            return false;
        else if (event->type() == QEvent::MouseButtonRelease)
            release(point);
        else if (event->type() != QEvent::MouseMove)
            press(point);
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(*static_cast<QTouchEvent*>(event));
        // Touch events are accepted so that Qt keeps delivering the rest of the touch sequence.
        event->accept();
        return true;
    case QEvent::Wheel:
        wheel(*static_cast<QWheelEvent*>(event));
        return true;
    default:
        return false;
    }
}

void CanvasEventFilter::press(const QPoint& point) {
    pressed = true;
    pastSlop = false;
    held = false;
    pressPoint = point;
    input.OnLButtonDown(point.x(), point.y());
    // The hold timer starts only when CanvasInput reports the stylus down after the press.
    if (input.isStylusDown())
        holdTimer.start();
}

// Moves within the drag distance are held back, as the platform's tap-and-hold recognition
// did: a steady hand neither pans nor loses its hold.
void CanvasEventFilter::move(const QPoint& point) {
    if (!pressed || held)
        return;
    if (!pastSlop) {
        // Example: with a drag distance of 10, a move 4 right and 5 down (Manhattan length 9) is
        // ignored, while 6 right and 5 down starts the drag and stops the hold timer.
        if ((point - pressPoint).manhattanLength() <
            QApplication::styleHints()->startDragDistance())
            return;
        pastSlop = true;
        holdTimer.stop();
    }
    input.OnMouseMove(point.x(), point.y());
}

void CanvasEventFilter::release(const QPoint& point) {
    holdTimer.stop();
    if (!pressed)
        return;
    pressed = false;
    // A held press ends without OnLButtonUp, since hold already cancelled it.
    if (held)
        held = false;
    else
        input.OnLButtonUp(point.x(), point.y());
}

void CanvasEventFilter::hold() {
    held = true;
    // The press is cancelled first, so CanvasInput does not treat it as a tap or a drag.
    input.cancelPress();
    tapAndHold(pressPoint);
}

void CanvasEventFilter::tapAndHold(const QPoint& point) {
    // The point travels packed into lParam. The message is sent to the canvas, whose handleMessage
    // passes it to OnTapAndHold.
    sendMessage(canvas, CanvasInput::TapAndHoldMessage, 0, CanvasInput::pointParam(point));
}

// A touch event's own positions are set for each widget on its way; the global ones hold
// everywhere, also where this filter sees it first.
QPoint CanvasEventFilter::position(const QEventPoint& finger) const {
    return canvas->mapFromGlobal(finger.globalPosition()).toPoint();
}

void CanvasEventFilter::touch(const QTouchEvent& event) {
    if (event.type() == QEvent::TouchCancel) {
        holdTimer.stop();
        // A press that was already held needs no second cancel.
        if (pressed && !held)
            input.cancelPress();
        pressed = pinching = false;
        return;
    }
    // Once a pinch has started, every touch event goes to pinch until it ends, even when only one
    // finger is left.
    if (pinching || event.pointCount() >= 2) {
        pinch(event);
        return;
    }
    const QEventPoint& finger = event.points().first();
    const QPoint point = position(finger);
    if (finger.state() == QEventPoint::Pressed)
        press(point);
    else if (finger.state() == QEventPoint::Released)
        release(point);
    else
        move(point);
}

// A second finger ends the stylus gesture; when the fingers lift, the pinch zooms by the whole
// number of levels its spread doubled or halved, around the point it started at.
void CanvasEventFilter::pinch(const QTouchEvent& event) {
    const QList<QEventPoint>& points = event.points();
    if (!pinching) {
        holdTimer.stop();
        if (pressed && !held)
            input.cancelPress();
        pressed = false;
        pinching = true;
        pinchCentre = (position(points[0]) + position(points[1])) / 2;
        pinchStartDistance = pinchDistance = distance(position(points[0]), position(points[1]));
        return;
    }
    // A later event with a single finger keeps the last spread measured.
    if (points.size() >= 2)
        pinchDistance = distance(position(points[0]), position(points[1]));
    if (event.type() != QEvent::TouchEnd)
        return;
    pinching = false;
    if (pinchStartDistance > 0 && pinchDistance > 0) {
        // Example: a spread from 100 to 400 pixels gives log2(4) = 2, so two levels in; 100 to 60
        // gives about -0.74, rounded to one level out.
        const int levels = int(std::lround(std::log2(pinchDistance / pinchStartDistance)));
        input.zoomAround(pinchCentre.x(), pinchCentre.y(), levels);
    }
}

// Fine-grained wheels and touchpads add up to whole notches.
void CanvasEventFilter::wheel(const QWheelEvent& event) {
    wheelRemainder += event.angleDelta().y();
    // Example with a notch of 120: deltas of 50 and 80 add up to 130, one notch with 10 kept.
    // Integer division truncates toward zero, so -130 gives -1 with -10 kept.
    const int notches = wheelRemainder / WheelNotch;
    wheelRemainder -= notches * WheelNotch;
    if (notches != 0) {
        const QPoint point = event.position().toPoint();
        input.zoomAround(point.x(), point.y(), notches);
    }
}
