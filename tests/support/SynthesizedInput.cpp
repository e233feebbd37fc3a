/*
 * Builds Qt mouse, key, wheel and touch events and hands each to QApplication::sendEvent, which
 * delivers it at once, through the application's event filters, to the widget. Clicks, drags and
 * key clicks are sequences of the single-event helpers. Every touch event shares one static
 * pointing device, and each finger's state follows from the event type.
 */
#include "support/SynthesizedInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

namespace SynthesizedInput {
namespace {
const QPointingDevice* touchScreen() {
    // Static, so the pointer each QTouchEvent holds stays valid after return; it allows up to ten
    // points.
    static const QPointingDevice device(
        QStringLiteral("test touch screen"), 1, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    return &device;
}

// TouchBegin presses and TouchEnd releases every finger in the event; any other type, such as
// TouchUpdate, marks them updated.
QEventPoint::State fingerState(QEvent::Type type) {
    switch (type) {
    case QEvent::TouchBegin:
        return QEventPoint::Pressed;
    case QEvent::TouchEnd:
        return QEventPoint::Released;
    default:
        return QEventPoint::Updated;
    }
}
} // namespace

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // A release holds no button. A move names no button of its own but still holds it, so a drag's
    // moves are motion with the button down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, QPoint at, Qt::MouseButton button) {
    mouse(widget, QEvent::MouseButtonPress, at, button);
    mouse(widget, QEvent::MouseButtonRelease, at, button);
}

void drag(QWidget* widget, QPoint from, QPoint to, int steps) {
    mouse(widget, QEvent::MouseButtonPress, from);
    for (int i = 1; i <= steps; ++i)
        mouse(widget, QEvent::MouseMove, from + (to - from) * i / steps);
    mouse(widget, QEvent::MouseButtonRelease, to);
}

void key(QWidget* widget, QEvent::Type type, int key, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

void keyClick(QWidget* widget, int code, const QString& text) {
    key(widget, QEvent::KeyPress, code, text);
    key(widget, QEvent::KeyRelease, code, text);
}

void wheel(QWidget* widget, QPoint at, int angleDelta) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void touch(QWidget* widget, QEvent::Type type, const QList<QPoint>& fingers) {
    QList<QEventPoint> points;
    for (int id = 0; id < fingers.size(); ++id) {
        const QPointF at = fingers[id];
        points.append(QEventPoint(id, fingerState(type), at, widget->mapToGlobal(at)));
    }
    QTouchEvent event(type, touchScreen(), Qt::NoModifier, points);
    QApplication::sendEvent(widget, &event);
}
} // namespace SynthesizedInput
