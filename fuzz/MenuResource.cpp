// Arbitrary bytes as a menu resource.
#include "platform/MenuResource.h"

#include <cstdint>

namespace {
int depth(const QList<MenuItem>& items) {
    int deepest = 0;
    for (const MenuItem& item : items)
        deepest = std::max(deepest, 1 + depth(item.items));
    return deepest;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Each level needs a line of its own.
    if (depth(MenuResource::parse(text)) > text.count(u'\n') + 1)
        __builtin_trap();
    return 0;
}
