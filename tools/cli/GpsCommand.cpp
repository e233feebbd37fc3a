/*
 * Opens a GPS source and prints the GPS information text after every poll of the receiver. The
 * source is gpsd or an NMEA replay file from the command line, or otherwise whatever the registry
 * configures. The poll listener and the waiting main thread share a print counter under a mutex,
 * and the listener signals a condition variable after each print. The main thread closes the
 * receiver once the requested count is reached; without --count it waits until the process is
 * killed.
 */
#include "gps/GpsInfoText.h"
#include "gps/GpsReceiver.h"
#include "platform/GpsSourceSettings.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"
#include "platform/SystemGpsService.h"

#include <QFileInfo>
#include <QStringList>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>

namespace {
struct GpsOptions {
    // Only parseOptions can change the -1, and it accepts only positive values.
    long long count = -1; // forever
    std::optional<GpsSourceSettings> source;
};

int usage(const char* problem) {
    std::fprintf(stderr,
                 "orvina-cli gps: %s\nUsage: orvina-cli gps [--count N] "
                 "[--gpsd HOST:PORT] [--replay FILE]\n",
                 problem);
    return 2;
}

// Exit code when the options are wrong, nullopt when they are fine.
std::optional<int> parseOptions(const QStringList& arguments, GpsOptions& options) {
    // Every option takes a value, so a last argument with nothing after it is rejected here,
    // whatever its name.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (i + 1 >= arguments.size())
            return usage("an option lacks its value or is unknown");
        const QString value = arguments[++i];
        if (name == QLatin1String("--count")) {
            bool ok = false;
            options.count = value.toLongLong(&ok);
            if (!ok || options.count <= 0)
                return usage("--count needs a positive number");
        } else if (name == QLatin1String("--gpsd") || name == QLatin1String("--replay")) {
            // At most one source override is allowed.
            if (options.source)
                return usage("give either --gpsd or --replay, not both");
            options.source = name == QLatin1String("--replay")
                                 ? GpsSourceSettings::replay(value)
                                 : GpsSourceSettings::parseGpsdAddress(value);
            // An empty result is reported as a bad gpsd address.
            if (!options.source)
                return usage("--gpsd needs HOST:PORT");
        } else {
            return usage("unknown option");
        }
    }
    return std::nullopt;
}

void printInformation(const GpsReceiver& receiver) {
    // Reads the power status on every print, so the text shows the current battery state.
    const QByteArray text = GpsInfoText(receiver, PowerStatus::read()).toUtf8();
    std::printf("%s\n\n", text.constData());
    // Flushed each time so the text appears at once when stdout is a pipe.
    std::fflush(stdout);
}
} // namespace

int runGps(const QStringList& arguments) {
    GpsOptions options;
    if (const std::optional<int> failed = parseOptions(arguments, options))
        return *failed;
    // The command line overrides the registry. The argument to value_or is evaluated anyway, so
    // the registry is loaded even when an override is given.
    const GpsSourceSettings settings =
        options.source.value_or(GpsSourceSettings::fromRegistry(Registry::load()));
    // A replay file is checked up front, so an unreadable path gets its own message instead of a
    // generic open failure.
    if (settings.kind == GpsSourceSettings::Kind::Replay &&
        !QFileInfo(settings.replayFile).isReadable()) {
        std::fprintf(stderr, "orvina-cli gps: cannot read the NMEA log %s\n",
                     qPrintable(settings.replayFile));
        return 1;
    }
    GpsReceiver receiver(
        std::make_shared<SystemGpsService>([settings] { return settings.createSource(); }));
    std::mutex lock;
    std::condition_variable printed;
    long long prints = 0;
    // The bool argument is ignored. Each call prints first, then counts and wakes the waiter under
    // the lock.
    receiver.setPollListener([&](bool) {
        printInformation(receiver);
        std::lock_guard<std::mutex> guard(lock);
        ++prints;
        printed.notify_all();
    });
    // The listener is registered before open, so every poll after opening is counted.
    if (!receiver.open()) {
        std::fprintf(stderr, "orvina-cli gps: cannot open the GPS source (check %s)\n",
                     Registry::FileName);
        return 1;
    }
    std::unique_lock<std::mutex> guard(lock);
    // With count -1 the predicate can never be true, so this waits forever. With --count 3 it
    // returns after the third print.
    printed.wait(guard, [&] { return options.count > 0 && prints >= options.count; });
    // Unlocked before close, so a listener call that is still running can take the lock and
    // finish.
    guard.unlock();
    receiver.close();
    return 0;
}
