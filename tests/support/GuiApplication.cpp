#include "support/GuiApplication.h"

#include <QApplication>

void ensureGuiApplication() {
    if (QApplication::instance() != nullptr)
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed among the exit handlers it would outlive Qt.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}
