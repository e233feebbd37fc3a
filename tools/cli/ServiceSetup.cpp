/*
 * Asks PortalLauncher to make the web services reachable, printing its error text to stderr when
 * that fails.
 */
#include "ServiceSetup.h"

#include "platform/PortalLauncher.h"

#include <cstdio>

bool setUpServiceHosts() {
    if (PortalLauncher::ensureServices())
        return true;
    std::fprintf(stderr, "orvina-cli: no web services: %s\n",
                 qPrintable(PortalLauncher::errorText()));
    return false;
}
