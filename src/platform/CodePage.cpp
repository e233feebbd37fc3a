/*
 * Converts between Qt's UTF-16 text and CP949 bytes through iconv, and cuts CP949 byte strings
 * without splitting a character. Both conversions share one helper that either converts the whole
 * input or yields nothing, so a caller never sees a partly converted string.
 */
#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace {
// Converts all of input, or nothing.
std::optional<std::string> convert(const char* to, const char* from, std::string_view input) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A first guess of twice the input plus some slack; E2BIG below doubles it, and iconv resumes
    // where it stopped because in, inLeft and written carry over between passes.
    std::string output(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t written = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* out = output.data() + written;
        size_t outLeft = output.size() - written;
        size_t result = iconv(descriptor, &in, &inLeft, &out, &outLeft);
        // Recomputed after every call, failing ones included, so the bytes converted before an
        // E2BIG stay in place and the next pass writes after them.
        written = output.size() - outLeft;
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        ok = false; // EILSEQ or EINVAL: a character without counterpart, or cut short
        break;
    }
    iconv_close(descriptor);
    if (!ok)
        return std::nullopt;
    output.resize(written);
    return output;
}
} // namespace

std::optional<std::string> CodePage::fromUnicode(const QString& text) {
    // Two bytes per UTF-16 unit, handed to iconv as UTF-16LE.
    std::string_view utf16(reinterpret_cast<const char*>(text.utf16()),
                           static_cast<size_t>(text.size()) * 2);
    return convert("CP949", "UTF-16LE", utf16);
}

std::optional<QString> CodePage::toUnicode(std::string_view bytes) {
    std::optional<std::string> utf16 = convert("UTF-16LE", "CP949", bytes);
    if (!utf16)
        return std::nullopt;
    // Halving the byte count gives the number of UTF-16 units.
    return QString(reinterpret_cast<const QChar*>(utf16->data()),
                   static_cast<qsizetype>(utf16->size() / 2));
}

std::string_view CodePage::cutAtCharacter(std::string_view bytes, size_t maxBytes) {
    size_t end = 0;
    while (end < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[end]);
        // Any lead byte from 0x81 up counts as the first of a pair. With maxBytes 3 and bytes 41
        // B0 A1 41, the pair fits (end 3) and the last byte would pass 3, so three bytes are kept;
        // a lone lead byte at the end is dropped.
        const size_t width = lead >= 0x81 ? 2 : 1;
        if (end + width > maxBytes || end + width > bytes.size())
            break;
        end += width;
    }
    return bytes.substr(0, end);
}
