/*
 * Starts a private Xvfb server on an unused display number, but only when Xvfb, xdotool and import
 * can all be found, and then drives that server by spawning short-lived xdotool and import
 * processes whose DISPLAY points at it. The constructor either returns once the server's socket
 * file appears, with whyNot left empty, or fills whyNot with the reason. Every later call relies
 * on displayName, so callers check failure() before using the display. Each input or query method
 * is a blocking child process with its own timeout. The destructor terminates the server.
 */
#include "VirtualDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace {
// A number counts as taken when either its X socket or its lock file exists, so a stale lock file
// alone is enough to skip it.
bool socketExists(int display) {
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display));
}

// Copies the whole system environment and overrides only DISPLAY, so the child tools keep PATH and
// every other variable.
QProcessEnvironment environmentFor(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}
} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    // All three tools are checked before anything starts; the first missing one is named, and the
    // server is never started, so displayName stays empty.
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            whyNot = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            return;
        }
    }
    // Derives the starting number from the pid, for example pid 1234 gives 1234 % 400 = 34, so
    // display 124. Starting numbers therefore run from 90 to 489, and the loop walks upward past
    // any taken number.
    int display = 90 + int(QCoreApplication::applicationPid() % 400);
    while (socketExists(display))
        ++display;
    displayName = QStringLiteral(":%1").arg(display);
    // Xvfb's stderr passes through to the test's stderr, so start-up errors stay visible.
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("Xvfb"),
                 {displayName, QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    // Polls every 50 ms for up to 10 s until the socket file exists, and stops early if the Xvfb
    // process has already exited.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && server.state() != QProcess::NotRunning) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            return;
        QThread::msleep(50);
    }
    // Reached on timeout or when Xvfb exits, for example when another process claimed the display
    // between the probe and the start.
    whyNot = QStringLiteral("Xvfb did not start on %1").arg(displayName);
}

// Runs even when the server never started; waits at most 5 s after the termination request.
VirtualDisplay::~VirtualDisplay() {
    server.terminate();
    server.waitForFinished(5000);
}

// True only when xdotool finishes within 10 s with exit code 0; the public wrappers ignore this
// result.
bool VirtualDisplay::xdotool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environmentFor(displayName));
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

void VirtualDisplay::click(int x, int y, int button) const {
    xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
             QStringLiteral("click"), QString::number(button)});
}

void VirtualDisplay::drag(int fromX, int fromY, int toX, int toY) const {
    xdotool({QStringLiteral("mousemove"), QString::number(fromX), QString::number(fromY),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    // Several steps, as a hand moves, so the program sees the drag and not a jump.
    for (int step = 1; step <= 8; ++step) {
        // Integer interpolation in eighths, for example from x=100 to x=180: step 1 gives
        // 100+80*1/8=110, and step 8 gives exactly 180, so the last move lands on the target.
        xdotool({QStringLiteral("mousemove"), QString::number(fromX + (toX - fromX) * step / 8),
                 QString::number(fromY + (toY - fromY) * step / 8)});
    }
    // Releases button 1 wherever the last move left the pointer.
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void VirtualDisplay::key(const QString& keySequence) const {
    xdotool({QStringLiteral("key"), keySequence});
}

void VirtualDisplay::type(const QString& text) const {
    // Waits 80 ms between typed characters.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
}

int VirtualDisplay::shownWindows(const QString& windowClass) const {
    QProcess tool;
    tool.setProcessEnvironment(environmentFor(displayName));
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--class"), windowClass});
    // A timeout counts as zero windows.
    if (!tool.waitForFinished(10000))
        return 0;
    // One window id per output line, for example two lines and exit 0 give 2. A non-zero exit
    // subtracts one, so an empty output, which split still turns into one empty element, yields 0.
    return int(tool.readAllStandardOutput().trimmed().split('\n').size()) -
           (tool.exitCode() == 0 ? 0 : 1);
}

QImage VirtualDisplay::screenshot() const {
    QProcess import;
    import.setProcessEnvironment(environmentFor(displayName));
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    // Allows 20 s for the capture; a timeout, or output that is not a PNG, gives a null image.
    if (!import.waitForFinished(20000))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}
