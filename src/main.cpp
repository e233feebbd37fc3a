// orvina: the map and people finder, in a window of the handheld screen's size.
#include "Version.h"
#include "app/CommandLine.h"
#include "app/DemoHome.h"
#include "app/FirstPaintReport.h"
#include "app/MainApp.h"
#include "app/MainDialog.h"
#include "app/PageTour.h"
#include "canvas/CVezGraphDlg.h"
#include "directory/DirectoryStore.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderLock.h"
#include "platform/MessageBox.h"
#include "platform/PortalLauncher.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShellWindow.h"

#include <QApplication>
#include <cstdio>

namespace {
// Error lines go to stderr with the program name as a prefix.
void complain(const QString& text) {
    std::fprintf(stderr, "orvina: %s\n", qPrintable(text));
}

// A window needs a display; only the tour draws into memory without one.
bool chooseDisplay(bool tour) {
    // A platform chosen in the environment is left as it is, even for the tour.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    if (tour) {
        // Set before QApplication is constructed, which is when Qt reads this variable.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    // Without a platform override, a window needs an X11 or Wayland display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runTour(MainApp& app, const QString& folder) {
    // During the tour every message box is printed to stderr and answered with Ok, so no page
    // waits for a user.
    MessageBox::setPresenter([](const MessageBox::Request& request) {
        std::fprintf(stderr, "orvina: message: %s\n", qPrintable(request.text));
        return int(MessageBox::IdOk);
    });
    app.CreateMainWindow();
    // PageTour returns the paths it wrote; an empty list means nothing could be written and the
    // exit status is 1.
    const QStringList paths = PageTour(*app.mainDialog(), *app.shellWindow()).run(folder);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "orvina: cannot write the screenshots into %s\n", qPrintable(folder));
        return 1;
    }
    // Each screenshot path is printed on stdout, one per line.
    for (const QString& path : paths)
        std::printf("%s\n", qPrintable(path));
    return 0;
}

int runProgram(QApplication& application, const CommandLine& options) {
    MainApp app;
    // The tour builds the main window itself and never reaches InitInstance.
    if (!options.tourFolder.isEmpty())
        return runTour(app, options.tourFolder);
    if (options.reportFirstPaint) {
        // Two reports are set up. The first has no filter; the second accepts only a CVezGraphDlg
        // that holds a map image. Each printed line is flushed so a process reading a pipe sees it
        // at once.
        new FirstPaintReport(&application, [] {
            std::printf("painted\n");
            std::fflush(stdout);
        });
        new FirstPaintReport(
            &application,
            [] {
                std::printf("map painted\n");
                std::fflush(stdout);
            },
            [](QObject* object) {
                const auto* canvas = dynamic_cast<const CVezGraphDlg*>(object);
                return canvas != nullptr && canvas->hasMapImage();
            });
    }
    app.InitInstance();
    // The status is 0 whatever InitInstance does.
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // The raw arguments are checked before QApplication exists, so unknown options, --help and
    // --version are answered without a display.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    const QString unknown = CommandLine::unknownOption(raw);
    if (!unknown.isEmpty()) {
        // An unknown option gets the usage text on stderr and exit status 2.
        complain(QStringLiteral("unknown option '%1'\n").arg(unknown));
        std::fputs(qPrintable(CommandLine::usage()), stderr);
        return 2;
    }
    if (CommandLine::mentions(raw, QStringLiteral("--help"))) {
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    }
    if (CommandLine::mentions(raw, QStringLiteral("--version"))) {
        std::printf("orvina %d.%d Build %d\n", OrvinaVersionMajor, OrvinaVersionMinor,
                    OrvinaVersionBuild);
        return 0;
    }
    if (!chooseDisplay(CommandLine::mentions(raw, QStringLiteral("--tour")))) {
        complain(QStringLiteral("needs a display to show its window (DISPLAY and WAYLAND_DISPLAY "
                                "are not set); --tour DIR writes screenshots of every page "
                                "without one"));
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvina"));
    const QStringList arguments = QApplication::arguments();
    // mid(1) drops the program name before parsing.
    const CommandLine options = CommandLine::parse(arguments.mid(1));
    if (!options.error.isEmpty()) {
        complain(options.error + QStringLiteral(" (see --help)"));
        return 2;
    }
    // The data directory must exist before it can be locked.
    if (!DataDirectory::initialise(arguments)) {
        complain(QStringLiteral("cannot create the data directory %1")
                     .arg(DataDirectory::chooseFolder(arguments)));
        return 1;
    }
    // The lock lives until main returns, covering the whole run.
    const DataFolderLock lock(DataDirectory::path());
    if (lock.state() != DataFolderLock::Held) {
        // A folder held by another process names its owner; any other failure names the lock file.
        complain(lock.state() == DataFolderLock::InUse
                     ? QStringLiteral("the data directory %1 is in use by another Orvina "
                                      "(process %2); one program at a time can use it")
                           .arg(DataDirectory::path())
                           .arg(lock.owner())
                     : QStringLiteral("cannot lock the data directory: %1").arg(lock.filePath()));
        return 1;
    }
    if (options.demo && !DemoHome::prepare()) {
        complain(QStringLiteral("cannot prepare the demo: %1").arg(DemoHome::errorText()));
        return 1;
    }
    // Missing web services only warn; the program still runs without maps.
    if (!PortalLauncher::ensureServices())
        complain(QStringLiteral("no web services, maps cannot be shown: %1")
                     .arg(PortalLauncher::errorText()));
    // Screen metrics are configured before any window is created.
    ScreenMetrics::configure(options.screen, options.dotsPerInch);
    // The acquaintance database is open for the whole run, before any page exists.
    if (!DirectoryStore::Instance().open())
        complain(QStringLiteral("cannot open the acquaintance database in %1")
                     .arg(DataDirectory::path()));
    const int status = runProgram(application, options);
    // The database is closed after runProgram, on the tour path and the normal path alike.
    DirectoryStore::Instance().close();
    return status;
}
