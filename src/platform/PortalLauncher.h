#pragma once

#include <QString>

// Where the web services come from: "Services.ini" in the data directory when it exists,
// otherwise the embedded portal started as a child on a free loopback port and stopped when the
// application ends.
class PortalLauncher {
public:
    // Call on the main thread after the data directory is set and the Qt application exists
    // (the child is tied to the thread that starts it). False, with a reason in errorText(),
    // when there is no Services.ini and the portal cannot be started.
    static bool ensureServices();
    static QString errorText();

    // The orvina-portal next to the running program, in the build tree beside it, or on PATH;
    // empty when there is none.
    static QString findPortalProgram();

    static constexpr const char* ProgramName = "orvina-portal";

private:
    static void stopPortal();
};
