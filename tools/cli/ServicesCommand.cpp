#include "platform/PortalLauncher.h"
#include "platform/ServiceHosts.h"

#include <QStringList>
#include <cstdio>

// Where each web service is reached: Services.ini, or the embedded portal started for this run.
int runServices(const QStringList& /*arguments*/) {
    if (!PortalLauncher::ensureServices()) {
        std::fprintf(stderr, "orvina-cli: no web services: %s\n",
                     qPrintable(PortalLauncher::errorText()));
        return 1;
    }
    for (const char* service : {"naver", "yahoo", "google", "paran", "daum", "coordconverter",
                                "geocode", "rgc", "search"})
        std::printf("%s=%s\n", service,
                    qPrintable(ServiceHosts::host(QString::fromLatin1(service))));
    return 0;
}
