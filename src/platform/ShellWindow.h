#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The handheld's screen in one window of its size: the shell's navigation bar with the title
// text at the top, the dialog in between, and the dialog's soft-key menu bar at the bottom.
class ShellWindow : public QWidget {
public:
    ShellWindow(QSize screen, int barHeight);

    // Places the dialog between the two bars, as the handheld sizes a full-screen dialog.
    void setDialog(QWidget* dialog);
    // Places a soft-key menu bar along the bottom edge.
    void setMenuBar(QWidget* menuBar);
    void setTitleText(const QString& text);
    QString titleText() const { return title->text(); }

    // The shell window that shows the given widget, or null.
    static ShellWindow* of(QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    int barHeight;
    QLabel* title;
    QPointer<QWidget> dialog;
    QPointer<QWidget> menuBar;
};
