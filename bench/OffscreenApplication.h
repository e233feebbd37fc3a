#pragma once

#include <QApplication>
#include <QByteArray>

// The Qt widgets application of a benchmark that paints pages: offscreen, without a display.
// Never destroyed: the windowing system is gone by the time static objects are.
class OffscreenApplication {
public:
    OffscreenApplication() : application(new QApplication(offscreen(argc), argv)) {}

private:
    static int& offscreen(int& count) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return count;
    }

    int argc = 1;
    char name[6] = "bench";
    char* argv[2] = {name, nullptr};
    QApplication* application;
};
