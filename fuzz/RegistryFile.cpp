// Arbitrary bytes as "Registry.reg": what is read and saved reads back to the same file.
#include "driver/AnswerFile.h"
#include "platform/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeAnswerFile(QLatin1String(Registry::FileName), data, size))
        return 0;
    const QString path = DataDirectory::filePath(QLatin1String(Registry::FileName));
    if (!Registry::load(path).save(path))
        return 0;
    const QByteArray saved = readAnswerFile(QLatin1String(Registry::FileName));
    if (!Registry::load(path).save(path) ||
        readAnswerFile(QLatin1String(Registry::FileName)) != saved)
        __builtin_trap();
    return 0;
}
