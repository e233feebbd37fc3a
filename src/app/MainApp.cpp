/*
 * Builds the shell window and the main dialog, scales the font and the bars by 2 on a
 * high-resolution screen, and runs the event loop until the dialog ends it.
 */
#include "app/MainApp.h"

#include "app/MainDialog.h"
#include "platform/QtTranslation.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShellWindow.h"

#include <QApplication>

namespace {
// The framework's profile settings live under this key.
constexpr const char* ProfileKey = "Local AppWizard-Generated Applications";
} // namespace

MainApp::MainApp() = default;

MainApp::~MainApp() = default;

int MainApp::screenScale() {
    // Example: the 12-pixel font and the 26-pixel bars become 24 and 52 pixels.
    return CVezDialog::IsHighResolutionScreen() ? 2 : 1;
}

void MainApp::CreateMainWindow() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(ProfileKey));
    QtTranslation::installKorean();
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(FontPixelSize * screenScale());
    QApplication::setFont(font);
    shell = std::make_unique<ShellWindow>(ScreenMetrics::screenSize(), BarHeight * screenScale());
    dialog = std::make_unique<MainDialog>();
    shell->setDialog(dialog.get());
    // The shell is given the dialog before the dialog's initialisation runs inside it.
    dialog->Create(shell.get());
    dialog->show();
    shell->show();
}

bool MainApp::InitInstance() {
    CreateMainWindow();
    QApplication::exec();
    return false;
}
