// Arbitrary bytes as the contact store's index: ids stay unique and in range, and what is written
// back reads as the same index.
#include "platform/ContactIndex.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ContactIndex index = ContactIndex::parse(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (index.fileByOid.size() != index.oidByFile.size())
        __builtin_trap();
    for (auto it = index.fileByOid.cbegin(); it != index.fileByOid.cend(); ++it) {
        if (it.key() == 0 || it.key() > ContactIndex::MaxOid || it.key() >= index.nextOid ||
            index.oidByFile.value(it.value()) != it.key())
            __builtin_trap();
    }
    const ContactIndex again = ContactIndex::parse(index.text());
    if (again.fileByOid != index.fileByOid || again.nextOid != index.nextOid)
        __builtin_trap();
    return 0;
}
