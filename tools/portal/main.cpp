// orvina-portal: one local server for every web request the program makes (maps, coordinate
// conversion, geocoding, reverse geocoding, business search, thumbnails), from a Seoul data set.
#include "PlaneProjection.h"
#include "PortalHttpServer.h"
#include "SeoulData.h"
#include "Version.h"
#include "platform/InstalledData.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Filled by readArguments; options not named on the command line keep their defaults.
struct Arguments {
    int port = 0;
    PortalHttpServer::Options options;
};

void printUsage() {
    std::printf("Usage: orvina-portal [--port N] [--latency MS] [--body length|chunked|mixed]\n\n"
                "  --port N        listen on 127.0.0.1:N (0, the default: a free port)\n"
                "  --latency MS    wait this long before answering each request\n"
                "  --body MODE     bodies with Content-Length, chunked, or alternating\n"
                "  --help          this text\n"
                "  --version       the program's version\n\n"
                "The first line printed is \"listening on 127.0.0.1:PORT\"; one line per request "
                "follows on stderr.\n");
}

bool readNumber(const char* text, int maximum, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // Rejects an empty string, trailing characters, negatives and anything above maximum: "8080"
    // passes for --port, "70000" or "80x" does not. An overflow gives LONG_MAX, which exceeds
    // every maximum used here and so fails too.
    if (*text == '\0' || *end != '\0' || number < 0 || number > maximum)
        return false;
    value = int(number);
    return true;
}

bool readBodyMode(const char* text, PortalHttpServer::BodyMode& mode) {
    using Mode = PortalHttpServer::BodyMode;
    static const std::pair<const char*, Mode> modes[] = {
        {"length", Mode::Length}, {"chunked", Mode::Chunked}, {"mixed", Mode::Mixed}};
    // Names must match exactly and case-sensitively; an unknown name leaves mode unchanged.
    for (const auto& [name, value] : modes) {
        if (std::strcmp(text, name) == 0) {
            mode = value;
            return true;
        }
    }
    return false;
}

// False with a message on stderr for anything it does not know.
bool readArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        // Every option takes a value, so a name given as the last argument has none and is
        // reported as bad.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool known = false;
        if (value && std::strcmp(name, "--port") == 0)
            known = readNumber(value, 65535, arguments.port);
        else if (value && std::strcmp(name, "--latency") == 0)
            known = readNumber(value, 60000, arguments.options.latencyMs);
        else if (value && std::strcmp(name, "--body") == 0)
            known = readBodyMode(value, arguments.options.bodyMode);
        if (!known) {
            std::fprintf(stderr, "orvina-portal: bad option '%s' (see --help)\n", name);
            return false;
        }
        // Skips the value just consumed; arguments are always read as name and value pairs.
        ++i;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // --help and --version are recognised only as the first argument; anywhere else readArguments
    // reports them as bad options.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        printUsage();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("orvina-portal %d.%d Build %d\n", OrvinaVersionMajor, OrvinaVersionMinor,
                    OrvinaVersionBuild);
        return 0;
    }
    Arguments arguments;
    // Exit status 2 for bad arguments, 1 for a failure to start or serve, 0 otherwise.
    if (!readArguments(argc, argv, arguments))
        return 2;
    // Text is drawn on images only; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SeoulData data;
    const QString dataSet = InstalledData::path(QStringLiteral("portal/seoul.json"));
    // An empty path from InstalledData counts as an unreadable data set; the message names the
    // expected file under InstalledData::folder.
    if (dataSet.isEmpty() || !data.load(dataSet)) {
        std::fprintf(stderr, "orvina-portal: the Seoul data set cannot be read (%s)\n",
                     qPrintable(InstalledData::folder() + QStringLiteral("/portal/seoul.json")));
        return 1;
    }
    PlaneProjection projection;
    if (!projection.isValid()) {
        std::fprintf(stderr, "orvina-portal: PROJ cannot set up the KTM and TM planes\n");
        return 1;
    }
    PortalHttpServer server(data, projection, arguments.options);
    // bind returns the port actually used, which differs from arguments.port when 0 asked for a
    // free one; a negative value means it failed.
    const int port = server.bind(arguments.port);
    if (port < 0) {
        std::fprintf(stderr, "orvina-portal: cannot listen on 127.0.0.1:%d\n", arguments.port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    // Flushed at once because stdout into a pipe is buffered, and a process reading it needs the
    // port before making any request.
    std::fflush(stdout);
    return server.serve() ? 0 : 1;
}
