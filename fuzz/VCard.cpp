// Arbitrary bytes through the vCard reader, and every card it finds back through the writer.
#include "platform/VCardReader.h"
#include "platform/VCardWriter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Contact& contact : VCardReader::read(bytes)) {
        // What the writer writes, the reader reads back to the same card.
        const QByteArray card = VCardWriter::write(contact, "uid");
        const QList<Contact> again = VCardReader::read(card);
        if (again.size() != 1 || VCardWriter::write(again.first(), "uid") != card)
            __builtin_trap();
    }
    VCardReader::splitCards(bytes);
    return 0;
}
