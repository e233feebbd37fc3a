#include "support/GuiApplication.h"

#include <QApplication>
#include <QInputDevice>

void ensureGuiApplication() {
    if (QApplication::instance() != nullptr)
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // The input devices' registry must be built before the application, so that it is still
    // there when the application deletes its devices at exit.
    QInputDevice::devices();
    static QApplication application(argc, argv);
}
