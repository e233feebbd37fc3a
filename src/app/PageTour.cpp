/*
 * Drives the main dialog through its pages in index order and grabs the screen widget into a
 * numbered PNG after each one. The two popup pages are not opened by index: the dialog is sent
 * their show messages with sample data instead. Page 0 is first given time for the canvas to get a
 * map image. Afterwards the dialog shows page 0 again, and each menu-bar menu is saved along with
 * its sub-menus, recursively. The first write that fails ends the run with an empty list.
 */
#include "app/PageTour.h"

#include "app/MainDialog.h"
#include "app/PrivateMessage.h"
#include "canvas/CVezGraphDlg.h"
#include "platform/ShellWindow.h"
#include "platform/SoftKeyBar.h"
#include "search/CDetailInfoPopup.h"
#include "search/CPopupDlg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QThread>

namespace {
// Handles pending events, then delivers posted ones, so a page that was just shown has its queued
// work done before the grab.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The cards are shown through their messages, with a sample acquaintance and business.
ContactCard sampleAcquaintance() {
    return {QStringLiteral("홍길동"),
            QStringLiteral("오르비나 주식회사"),
            QStringLiteral("서울특별시 중구 태평로1가 31"),
            QStringLiteral("gildong.hong@example.kr"),
            QStringLiteral("010-1234-5678"),
            QStringLiteral("02-120-0000"),
            QStringLiteral("02-765-4321"),
            nullptr};
}

PoiDetail sampleBusiness() {
    PoiDetail detail;
    detail.name = QStringLiteral("가람 순두부");
    detail.locationQuery = QStringLiteral("서울시청");
    detail.address = QStringLiteral("서울특별시 중구 무교로 15");
    detail.homepage = QStringLiteral("http://garam.example.kr");
    detail.comment = QStringLiteral("직접 만든 두부로 끓이는 순두부찌개 전문점");
    detail.telephone = QStringLiteral("02-777-1234");
    detail.distance = QStringLiteral("350m");
    detail.category = QStringLiteral("음식점 > 한식");
    detail.rating = 4;
    return detail;
}
} // namespace

PageTour::PageTour(MainDialog& dialog, QWidget& screen) : dialog(dialog), screen(screen) {}

QStringList PageTour::run(const QString& folder) {
    QDir dir;
    // Any failure, here or in a later write, gives an empty list; files written before it stay on
    // disk.
    if (!dir.mkpath(folder))
        return {};
    QStringList paths;
    for (int index = 0; index < MainDialog::PageCount; ++index) {
        CVezDialog* page = dialog.page(index);
        if (page == nullptr)
            continue;
        showPage(index, *page);
        // Only page 0 waits for its first map image, and that wait ends early on a fetch failure.
        if (index == 0)
            waitForMap();
        settle();
        // For index 3 and a page named list, the file is 03-list.png.
        const QString path = QDir(folder).absoluteFilePath(QStringLiteral("%1-%2.png")
                                                               .arg(index, 2, 10, QLatin1Char('0'))
                                                               .arg(page->objectName()));
        if (!save(screen, path))
            return {};
        paths.append(path);
    }
    dialog.ShowPage(0);
    // Without a menu bar, no menu files are written.
    const QList<QMenu*> menus = dialog.menuBar() ? dialog.menuBar()->menus() : QList<QMenu*>();
    for (qsizetype i = 0; i < menus.size(); ++i) {
        // The first menu's stem is menu-1, so it is saved as menu-1.png and its sub-menus as
        // menu-1-1.png, menu-1-2.png and so on.
        const QString stem = QDir(folder).absoluteFilePath(QStringLiteral("menu-%1").arg(i + 1));
        if (!saveMenu(*menus[i], stem, paths))
            return {};
    }
    return paths;
}

void PageTour::showPage(int index, CVezDialog& page) {
    if (dynamic_cast<CPopupDlg*>(&page) != nullptr) {
        const ContactCard card = sampleAcquaintance();
        // The card and the detail are locals of their branch, so the addresses passed in wParam
        // are valid only while sendMessage runs.
        sendMessage(&dialog, MsgShowContactCard, reinterpret_cast<uintptr_t>(&card), 0);
    } else if (dynamic_cast<CDetailInfoPopup*>(&page) != nullptr) {
        const PoiDetail detail = sampleBusiness();
        sendMessage(&dialog, MsgShowPoiDetail, reinterpret_cast<uintptr_t>(&detail), 0);
    } else {
        dialog.ShowPage(index);
    }
}

bool PageTour::saveMenu(QMenu& menu, const QString& pathStem, QStringList& paths) {
    // Sizes the menu to its size hint, since it is grabbed without being popped up.
    menu.adjustSize();
    const QString path = pathStem + QStringLiteral(".png");
    if (!save(menu, path))
        return false;
    paths.append(path);
    // Sub-menus are numbered from 1 on each level, in action order; actions without a sub-menu
    // take no number.
    int submenus = 0;
    for (QAction* item : menu.actions()) {
        if (item->menu() != nullptr &&
            !saveMenu(*item->menu(), pathStem + QStringLiteral("-%1").arg(++submenus), paths))
            return false;
    }
    return true;
}

bool PageTour::save(QWidget& widget, const QString& path) {
    // Renders the widget into a pixmap and writes it; false when the PNG cannot be written.
    return widget.grab().save(path, "PNG");
}

void PageTour::waitForMap() {
    const QDeadlineTimer deadline(MapWaitMs);
    const CVezGraphDlg& canvas = *dialog.canvas();
    // Polls every 20 ms, letting events run, until the canvas has an image, reports a nonzero
    // failure or MapWaitMs passes; in every case the tour goes on and takes the screenshot.
    while (!canvas.hasMapImage() && canvas.lastMapFailure() == 0 && !deadline.hasExpired()) {
        settle();
        QThread::msleep(20);
    }
}
