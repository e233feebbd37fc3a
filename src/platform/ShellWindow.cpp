/*
 * Lays out the handheld screen as three stacked strips: the title label fills the top barHeight
 * pixels, an optional dialog the middle and an optional menu bar the bottom barHeight pixels. Each
 * setter reparents its widget and calls layOut, and resizeEvent does the same, so geometry always
 * follows the current size.
 */
#include "platform/ShellWindow.h"

ShellWindow::ShellWindow(QSize screen, int barHeight)
    : barHeight(barHeight), title(new QLabel(this)) {
    setObjectName(QStringLiteral("ShellWindow"));
    setFixedSize(screen);
    title->setObjectName(QStringLiteral("NavigationBar"));
    title->setAutoFillBackground(true);
    // A quarter of the bar height as left indent: a 40-pixel bar indents the text by 10.
    title->setContentsMargins(barHeight / 4, 0, 0, 0);
    QPalette bar = title->palette();
    bar.setColor(QPalette::Window, QColor(0x10, 0x3c, 0x7c));
    bar.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(bar);
    layOut();
}

void ShellWindow::setDialog(QWidget* widget) {
    dialog = widget;
    widget->setParent(this);
    layOut();
}

void ShellWindow::setMenuBar(QWidget* bar) {
    menuBar = bar;
    bar->setParent(this);
    bar->show();
    layOut();
}

void ShellWindow::setTitleText(const QString& text) {
    title->setText(text);
}

ShellWindow* ShellWindow::of(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* shell = dynamic_cast<ShellWindow*>(w))
            return shell;
    }
    return nullptr;
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ShellWindow::layOut() {
    title->setGeometry(0, 0, width(), barHeight);
    if (dialog)
        dialog->setGeometry(0, barHeight, width(), height() - 2 * barHeight);
    if (menuBar)
        menuBar->setGeometry(0, height() - barHeight, width(), barHeight);
}
