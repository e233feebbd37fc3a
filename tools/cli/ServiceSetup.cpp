#include "ServiceSetup.h"

#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <cstdio>

bool setUpServiceHosts() {
    const QString ini = DataDirectory::filePath(QLatin1String(ServiceHosts::FileName));
    if (ServiceHosts::load(ini))
        return true;
    std::fprintf(stderr, "orvina-cli: no service hosts: %s is missing\n", qPrintable(ini));
    return false;
}
