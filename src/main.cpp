// orvina: the map and people finder, in a window of the handheld screen's size.
#include "Version.h"
#include "app/DemoHome.h"
#include "app/FirstPaintReport.h"
#include "app/MainApp.h"
#include "app/MainDialog.h"
#include "app/PageTour.h"
#include "directory/DirectoryStore.h"
#include "platform/DataDirectory.h"
#include "platform/MessageBox.h"
#include "platform/PortalLauncher.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShellWindow.h"

#include <QApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
struct Options {
    QSize screen{240, 320};
    int dotsPerInch = 0;
    QString tourFolder;
    bool reportFirstPaint = false;
    bool demo = false;
};

void printHelp() {
    std::printf(
        "Usage: orvina [OPTIONS]\n\n"
        "A map of your surroundings from Korean web map portals, with business search and a\n"
        "directory of acquaintances placed on the map.\n\n"
        "Options:\n"
        "  --home DIR            data directory (default: $ORVINA_HOME, else "
        "$XDG_DATA_HOME/orvina)\n"
        "  --screen WxH          the handheld screen's size in pixels (default 240x320;\n"
        "                        480x640 is the high-resolution handheld, 320x240 landscape)\n"
        "  --dpi N               the screen's density (default: the short side is %d mm wide)\n"
        "  --tour DIR            write a screenshot of every page into DIR, print their paths\n"
        "                        and end (runs without a display)\n"
        "  --demo                make a new data directory the demo: a replayed GPS walk in\n"
        "                        Seoul and a dozen acquaintances\n"
        "  --report-first-paint  print a line when the first page has been painted\n"
        "  --help                this text\n"
        "  --version             the program's version\n\n"
        "Without Services.ini in the data directory the program starts its own portal.\n",
        ScreenMetrics::HandheldWidthMm);
}

QString valueAfter(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

bool fail(const char* text, const QString& value) {
    std::fprintf(stderr, "orvina: %s '%s' (see --help)\n", text, qPrintable(value));
    return false;
}

bool parseOptions(const QStringList& arguments, Options& options) {
    if (arguments.contains(QLatin1String("--screen"))) {
        const QString text = valueAfter(arguments, QStringLiteral("--screen"));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$")).match(text);
        if (!size.hasMatch())
            return fail("the screen size must read WIDTHxHEIGHT, not", text);
        options.screen = QSize(size.captured(1).toInt(), size.captured(2).toInt());
    }
    if (arguments.contains(QLatin1String("--dpi"))) {
        const QString text = valueAfter(arguments, QStringLiteral("--dpi"));
        bool ok = false;
        options.dotsPerInch = text.toInt(&ok);
        if (!ok || options.dotsPerInch < 20 || options.dotsPerInch > 1000)
            return fail("the density must be a number from 20 to 1000, not", text);
    }
    if (arguments.contains(QLatin1String("--tour"))) {
        options.tourFolder = valueAfter(arguments, QStringLiteral("--tour"));
        if (options.tourFolder.isEmpty())
            return fail("--tour needs a folder", options.tourFolder);
    }
    options.reportFirstPaint = arguments.contains(QLatin1String("--report-first-paint"));
    options.demo = arguments.contains(QLatin1String("--demo"));
    return true;
}

bool hasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

// Without a display (or for a tour) the program draws into memory.
void chooseOffscreenWhenHeadless(bool tour) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (tour ||
        (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runTour(MainApp& app, const QString& folder) {
    MessageBox::setPresenter([](const MessageBox::Request& request) {
        std::fprintf(stderr, "orvina: message: %s\n", qPrintable(request.text));
        return int(MessageBox::IdOk);
    });
    app.CreateMainWindow();
    const QStringList paths = PageTour(*app.mainDialog(), *app.shellWindow()).run(folder);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "orvina: cannot write the screenshots into %s\n", qPrintable(folder));
        return 1;
    }
    for (const QString& path : paths)
        std::printf("%s\n", qPrintable(path));
    return 0;
}
int runProgram(QApplication& application, const Options& options) {
    MainApp app;
    if (!options.tourFolder.isEmpty())
        return runTour(app, options.tourFolder);
    if (options.reportFirstPaint) {
        new FirstPaintReport(&application, [] {
            std::printf("painted\n");
            std::fflush(stdout);
        });
    }
    app.InitInstance();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (hasArgument(argc, argv, "--help")) {
        printHelp();
        return 0;
    }
    if (hasArgument(argc, argv, "--version")) {
        std::printf("orvina %d.%d Build %d\n", OrvinaVersionMajor, OrvinaVersionMinor,
                    OrvinaVersionBuild);
        return 0;
    }
    chooseOffscreenWhenHeadless(hasArgument(argc, argv, "--tour"));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvina"));
    const QStringList arguments = QApplication::arguments();
    Options options;
    if (!parseOptions(arguments, options))
        return 2;
    if (!DataDirectory::initialise(arguments)) {
        std::fprintf(stderr, "orvina: cannot create the data directory %s\n",
                     qPrintable(DataDirectory::chooseFolder(arguments)));
        return 1;
    }
    if (options.demo && !DemoHome::prepare()) {
        std::fprintf(stderr, "orvina: cannot prepare the demo: %s\n",
                     qPrintable(DemoHome::errorText()));
        return 1;
    }
    if (!PortalLauncher::ensureServices())
        std::fprintf(stderr, "orvina: no web services, maps cannot be shown: %s\n",
                     qPrintable(PortalLauncher::errorText()));
    ScreenMetrics::configure(options.screen, options.dotsPerInch);
    // The acquaintance database is open for the whole run, before any page exists.
    if (!DirectoryStore::Instance().open())
        std::fprintf(stderr, "orvina: cannot open the acquaintance database in %s\n",
                     qPrintable(DataDirectory::path()));
    const int status = runProgram(application, options);
    DirectoryStore::Instance().close();
    return status;
}
