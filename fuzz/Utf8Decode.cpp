// Arbitrary bytes through the UTF-8 decoder and back through the encoder.
#include "app/Utf8.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const QString decoded = Utf8Decode(text.c_str());
    char buffer[Utf8BufferBytes] = {};
    Utf8Encode(decoded, buffer);
    return 0;
}
