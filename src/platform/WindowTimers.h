#pragma once

#include <QHash>
#include <QObject>
#include <functional>

// The platform's window timers: each timer is named by the program's own id (1518 for the page
// timer, ...), one per id, and every tick is handed to the owner with that id.
class WindowTimers : public QObject {
public:
    using TickHandler = std::function<void(int)>;

    explicit WindowTimers(TickHandler onTick, QObject* parent = nullptr);

    // Starts the timer, or restarts it with the new period when it is already running.
    void start(int id, int milliseconds);
    void stop(int id);
    bool isRunning(int id) const { return qtTimers.contains(id); }
    int runningCount() const { return int(qtTimers.size()); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    TickHandler onTick;
    QHash<int, int> qtTimers; // program id -> Qt timer id
};
