// Arbitrary bytes as the reverse-geocoding answer "geocons.xml".
#include "driver/AnswerFile.h"
#include "geo/ReverseGeocoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (writeAnswerFile(QLatin1String(ReverseGeocoder::AnswerFileName), data, size))
        ReverseGeocoder::readAddress();
    return 0;
}
