#include "app/FirstPaintReport.h"

#include <QEvent>
#include <QTimer>

FirstPaintReport::FirstPaintReport(QObject* watched, std::function<void()> onPainted)
    : QObject(watched), onPainted(std::move(onPainted)) {
    watched->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The paint runs after this filter; report once the event loop is back.
        QTimer::singleShot(0, this, [this] { onPainted(); });
    }
    return false;
}
