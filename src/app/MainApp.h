#pragma once

#include <memory>

class MainDialog;
class ShellWindow;

// The application object: holds the main dialog as its main window, in a window of the handheld
// screen's size.
class MainApp {
public:
    // The shell's bars and the text are twice as large on a high-resolution screen.
    static constexpr int BarHeight = 26;
    static constexpr int FontPixelSize = 12;

    MainApp();
    ~MainApp();

    // Runs the main dialog until it ends; false, so that the process ends with it.
    bool InitInstance();
    // Builds the window and initialises the main dialog; InitInstance starts with this.
    void CreateMainWindow();

    MainDialog* mainDialog() const { return dialog.get(); }
    ShellWindow* shellWindow() const { return shell.get(); }
    static int screenScale();

private:
    std::unique_ptr<ShellWindow> shell;
    std::unique_ptr<MainDialog> dialog;
};
