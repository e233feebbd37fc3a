#include "app/FirstPaintReport.h"

#include <QEvent>
#include <QTimer>

FirstPaintReport::FirstPaintReport(QObject* watched, std::function<void()> onPainted)
    : QObject(watched), watched(watched), onPainted(std::move(onPainted)) {
    watched->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject*, QEvent* event) {
    // Watching the application, the filter sees every widget's paint: only the first counts.
    if (event->type() == QEvent::Paint && !painted) {
        painted = true;
        watched->removeEventFilter(this);
        // The paint runs after this filter; report once the event loop is back.
        QTimer::singleShot(0, this, [this] { onPainted(); });
    }
    return false;
}
