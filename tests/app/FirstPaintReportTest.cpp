/*
 * Tests FirstPaintReport installed on the application object by counting how often its callback
 * runs while widgets are shown and repainted. Without a condition, the first paint of any widget
 * reports, and later paints add nothing. With a condition, paints of objects the condition rejects
 * do not count, and a second accepted paint does not report again.
 */
#include "app/FirstPaintReport.h"

#include "support/GuiApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

// Watching the whole application, the report comes once however many widgets paint.
TEST(FirstPaintReport, ReportsTheFirstPaintOnce) {
    ensureGuiApplication();
    int reports = 0;
    // Made on the heap and deleted at the end, so it goes before the widgets and the counter it
    // captures.
    auto* report = new FirstPaintReport(QCoreApplication::instance(), [&reports] { ++reports; });
    QWidget first;
    QWidget second;
    for (QWidget* widget : {&first, &second}) {
        widget->resize(50, 50);
        widget->show();
        widget->repaint();
        // Events are processed after each widget, so each paint reaches the report before the next
        // widget is shown.
        QCoreApplication::processEvents();
    }
    first.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
    delete report;
}

// With a condition only the paints of the objects that meet it count.
TEST(FirstPaintReport, WithAConditionOnlyMatchingPaintsCount) {
    ensureGuiApplication();
    QWidget other;
    QWidget awaited;
    bool ready = false;
    int reports = 0;
    auto* report = new FirstPaintReport(
        QCoreApplication::instance(), [&reports] { ++reports; },
        [&](QObject* object) { return object == &awaited && ready; });
    const auto paint = [](QWidget& widget) {
        widget.resize(50, 50);
        widget.show();
        widget.repaint();
        QCoreApplication::processEvents();
    };
    paint(other);
    paint(awaited);
    EXPECT_EQ(reports, 0);
    // The condition is read at each paint, so setting ready makes the next paint of the awaited
    // widget count.
    ready = true;
    paint(awaited);
    paint(awaited);
    EXPECT_EQ(reports, 1);
    delete report;
}
