#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <Qt>

class QWidget;

// Qt input events sent to a widget as the window system would deliver them, so the application's
// event filters see them too.
namespace SynthesizedInput {
void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// Press, moves in even steps, release.
void drag(QWidget* widget, QPoint from, QPoint to, int steps = 8);
void key(QWidget* widget, QEvent::Type type, int key, const QString& text = {});
void keyClick(QWidget* widget, int key, const QString& text = {});
// One wheel turn of angleDelta eighths of a degree (120 is one notch, positive away from the
// user).
void wheel(QWidget* widget, QPoint at, int angleDelta);
// One touch event with a finger per point; ids are the points' indexes.
void touch(QWidget* widget, QEvent::Type type, const QList<QPoint>& fingers);
} // namespace SynthesizedInput
