// Arbitrary bytes as the coordinate-conversion answer.
#include "driver/AnswerFile.h"
#include "geo/CoordinateConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString name = QStringLiteral("geoconv-fuzz.xml");
    double x = 1;
    double y = 2;
    if (writeAnswerFile(name, data, size))
        CoordinateConverter::readAnswer(DataDirectory::filePath(name), &x, &y);
    return 0;
}
