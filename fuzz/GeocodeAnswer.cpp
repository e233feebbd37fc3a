// Arbitrary bytes as the geocoder's answer to one contact.
#include "directory/ContactSyncWorker.h"
#include "driver/AnswerFile.h"
#include "net/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString name = QStringLiteral("geoconv1.xml");
    ContactSyncOutcome outcome;
    long x = 0;
    long y = 0;
    // The answer is read with the status HttpClient::Ok, as for a request that succeeded. outcome,
    // x and y are filled but not checked.
    if (writeAnswerFile(name, data, size))
        ContactSyncWorker::readPoint(DataDirectory::filePath(name), HttpClient::Ok, outcome, &x,
                                     &y);
    return 0;
}
