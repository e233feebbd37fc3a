#include "app/PageTour.h"

#include "app/MainDialog.h"
#include "canvas/CVezGraphDlg.h"
#include "platform/ShellWindow.h"
#include "platform/SoftKeyBar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QThread>

namespace {
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}
} // namespace

PageTour::PageTour(MainDialog& dialog, QWidget& screen) : dialog(dialog), screen(screen) {}

QStringList PageTour::run(const QString& folder) {
    QDir dir;
    if (!dir.mkpath(folder))
        return {};
    QStringList paths;
    for (int index = 0; index < MainDialog::PageCount; ++index) {
        CVezDialog* page = dialog.page(index);
        if (page == nullptr)
            continue;
        dialog.ShowPage(index);
        if (index == 0)
            waitForMap();
        settle();
        const QString path = QDir(folder).absoluteFilePath(QStringLiteral("%1-%2.png")
                                                               .arg(index, 2, 10, QLatin1Char('0'))
                                                               .arg(page->objectName()));
        if (!save(screen, path))
            return {};
        paths.append(path);
    }
    dialog.ShowPage(0);
    const QList<QMenu*> menus = dialog.menuBar() ? dialog.menuBar()->menus() : QList<QMenu*>();
    for (qsizetype i = 0; i < menus.size(); ++i) {
        const QString stem = QDir(folder).absoluteFilePath(QStringLiteral("menu-%1").arg(i + 1));
        if (!saveMenu(*menus[i], stem, paths))
            return {};
    }
    return paths;
}

bool PageTour::saveMenu(QMenu& menu, const QString& pathStem, QStringList& paths) {
    menu.adjustSize();
    const QString path = pathStem + QStringLiteral(".png");
    if (!save(menu, path))
        return false;
    paths.append(path);
    int submenus = 0;
    for (QAction* item : menu.actions()) {
        if (item->menu() != nullptr &&
            !saveMenu(*item->menu(), pathStem + QStringLiteral("-%1").arg(++submenus), paths))
            return false;
    }
    return true;
}

bool PageTour::save(QWidget& widget, const QString& path) {
    return widget.grab().save(path, "PNG");
}

void PageTour::waitForMap() {
    const QDeadlineTimer deadline(MapWaitMs);
    const CVezGraphDlg& canvas = *dialog.canvas();
    while (!canvas.hasMapImage() && canvas.lastMapFailure() == 0 && !deadline.hasExpired()) {
        settle();
        QThread::msleep(20);
    }
}
