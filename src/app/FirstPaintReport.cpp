#include "app/FirstPaintReport.h"

#include <QEvent>
#include <QTimer>

FirstPaintReport::FirstPaintReport(QObject* watched, std::function<void()> onPainted,
                                   Condition counts)
    : QObject(watched), onPainted(std::move(onPainted)), counts(std::move(counts)) {
    watched->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject* object, QEvent* event) {
    // Watching the application, the filter sees every widget's paint: only the first counts.
    if (event->type() == QEvent::Paint && !painted && (!counts || counts(object))) {
        painted = true;
        parent()->removeEventFilter(this); // the watched object
        // The paint runs after this filter; report once the event loop is back.
        QTimer::singleShot(0, this, [this] { onPainted(); });
    }
    return false;
}
