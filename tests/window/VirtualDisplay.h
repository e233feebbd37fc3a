#pragma once

#include <QImage>
#include <QProcess>
#include <QString>

// An X server of its own (Xvfb) on a free display number, for driving the real program's window
// like a person: pointer, keys and screenshots through xdotool and ImageMagick's import.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();

    // Empty when the server runs; otherwise why it could not start.
    QString failure() const { return whyNot; }
    QString name() const { return displayName; }

    void click(int x, int y, int button = 1) const;
    void drag(int fromX, int fromY, int toX, int toY) const;
    void key(const QString& keySequence) const;
    // Types text as keys, Hangul included.
    void type(const QString& text) const;
    QImage screenshot() const;
    // How many windows of the given class are shown (a page and a message box over it: two).
    int shownWindows(const QString& windowClass) const;

private:
    bool xdotool(const QStringList& arguments) const;

    QProcess server;
    QString displayName;
    QString whyNot;
};
