/*
 * Keeps at most one Qt timer per program id on this object and turns every Qt tick back into the
 * program id for the owner's callback.
 */
#include "platform/WindowTimers.h"

#include <QTimerEvent>

WindowTimers::WindowTimers(TickHandler onTick, QObject* parent)
    : QObject(parent), onTick(std::move(onTick)) {}

void WindowTimers::start(int id, int milliseconds) {
    stop(id);
    qtTimers.insert(id, startTimer(milliseconds));
}

void WindowTimers::stop(int id) {
    const auto found = qtTimers.constFind(id);
    if (found == qtTimers.constEnd())
        return;
    killTimer(found.value());
    qtTimers.erase(found);
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    // Ticks from timers not started through start give -1 and are dropped.
    const int id = qtTimers.key(event->timerId(), -1);
    if (id != -1)
        onTick(id);
}
