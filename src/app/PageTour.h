#pragma once

#include <QString>
#include <QStringList>

class CVezDialog;
class MainDialog;
class QMenu;
class QWidget;

// Steps through the main dialog's pages and writes a screenshot of the whole screen for each,
// and one of each soft-key menu, for a look at the program without a display.
class PageTour {
public:
    // How long the map page may take to show its first map image (its first request starts with
    // the first tick of the page timer).
    static constexpr int MapWaitMs = 20000;

    PageTour(MainDialog& dialog, QWidget& screen);

    // Writes the screenshots into the folder and answers their paths; empty when the folder
    // cannot be created or a file cannot be written.
    QStringList run(const QString& folder);

private:
    void showPage(int index, CVezDialog& page);
    bool save(QWidget& widget, const QString& path);
    // The menu and its sub-menus, as pathStem.png, pathStem-1.png, ...
    bool saveMenu(QMenu& menu, const QString& pathStem, QStringList& paths);
    void waitForMap();

    MainDialog& dialog;
    QWidget& screen;
};
