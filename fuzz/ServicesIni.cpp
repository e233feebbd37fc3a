// Arbitrary bytes as "Services.ini", then every service's host looked up.
#include "driver/AnswerFile.h"
#include "platform/ServiceHosts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeAnswerFile(QLatin1String(ServiceHosts::FileName), data, size))
        return 0;
    ServiceHosts::load(DataDirectory::filePath(QLatin1String(ServiceHosts::FileName)));
    // Looks up each listed service after loading, whether or not the file names it. The results
    // are discarded, so only a crash or a sanitizer report counts as a failure.
    for (const char* service : {"default", "naver", "yahoo", "google", "paran", "daum",
                                "coordconverter", "geocode", "rgc", "search"})
        ServiceHosts::host(QLatin1String(service));
    return 0;
}
