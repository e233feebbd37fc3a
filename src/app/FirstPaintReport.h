#pragma once

#include <QObject>
#include <functional>

// Calls back once, when the first paint seen by the watched object (a widget, or the application
// for every widget) has finished.
class FirstPaintReport : public QObject {
public:
    FirstPaintReport(QObject* watched, std::function<void()> onPainted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* watched;
    std::function<void()> onPainted;
    bool painted = false;
};
