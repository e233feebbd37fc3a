#pragma once

#include <QObject>
#include <functional>

// Calls back once, when the first paint seen by the watched object (a widget, or the application
// for every widget) has finished. With a condition, only a paint of an object that meets it
// counts (the map page once it has a map image, say).
class FirstPaintReport : public QObject {
public:
    using Condition = std::function<bool(QObject*)>;

    FirstPaintReport(QObject* watched, std::function<void()> onPainted, Condition counts = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onPainted;
    Condition counts;
    bool painted = false;
};
