/*
 * Wraps PortalLauncher::ensureServices and prints its error text to stderr when it fails.
 */
#include "WebServices.h"

#include "platform/PortalLauncher.h"

#include <cstdio>

bool ensureWebServices() {
    if (PortalLauncher::ensureServices())
        return true;
    std::fprintf(stderr, "orvina-cli: no web services: %s\n",
                 qPrintable(PortalLauncher::errorText()));
    return false;
}
