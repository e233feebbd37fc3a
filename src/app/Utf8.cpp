/*
 * Converts between QString and UTF-8 by hand. Encoding turns UTF-16 units into one- to four-byte
 * sequences, joining a unit with the next one where the two form a surrogate pair. The bytes are
 * built in a local buffer and copied out only when all of them fit. Decoding chooses the sequence
 * length from the lead byte alone and assembles the bits without checking the continuation bytes.
 */
#include "app/Utf8.h"

#include <cstring>

namespace {
void append(char* buffer, int& length, unsigned value) {
    buffer[length++] = static_cast<char>(value);
}

// The bytes a code point needs: U+0041 takes 1, U+00E9 takes 2, U+20AC takes 3 and U+1F600 takes
// 4.
int encodedLength(unsigned codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// The lead byte holds the high bits after its length marker, and each continuation byte holds six
// bits after 0x80; U+20AC becomes 0xE2 0x82 0xAC.
void encodeCodePoint(char* buffer, int& length, unsigned u) {
    if (u < 0x80) {
        append(buffer, length, u);
    } else if (u < 0x800) {
        append(buffer, length, 0xC0 + (u >> 6));
        append(buffer, length, 0x80 + (u & 0x3F));
    } else if (u < 0x10000) {
        append(buffer, length, 0xE0 + (u >> 12));
        append(buffer, length, 0x80 + ((u >> 6) & 0x3F));
        append(buffer, length, 0x80 + (u & 0x3F));
    } else {
        append(buffer, length, 0xF0 + (u >> 18));
        append(buffer, length, 0x80 + ((u >> 12) & 0x3F));
        append(buffer, length, 0x80 + ((u >> 6) & 0x3F));
        append(buffer, length, 0x80 + (u & 0x3F));
    }
}

unsigned unit(const unsigned char* bytes, size_t at) {
    return bytes[at];
}
} // namespace

bool Utf8Encode(const QString& text, char* destination) {
    // Encoding goes into a zeroed local buffer first, so destination is untouched when the text
    // does not fit.
    char work[Utf8BufferBytes] = {};
    int length = 0;
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        unsigned u = text.at(i).unicode();
        // A high surrogate followed by a low one becomes one code point, and both units are
        // consumed; a lone surrogate is encoded on its own as three bytes.
        if (QChar::isHighSurrogate(u) && i + 1 < count && text.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), text.at(i + 1).unicode());
            ++i;
        }
        // At most Utf8BufferBytes - 1 bytes are produced, so the caller's zero-filled last byte
        // stays as the terminator.
        if (length + encodedLength(u) > Utf8BufferBytes - 1)
            return false;
        encodeCodePoint(work, length, u);
    }
    // Only the bytes produced are copied; an empty text copies nothing and still succeeds.
    std::memcpy(destination, work, static_cast<size_t>(length));
    return true;
}

QString Utf8Decode(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t size = std::strlen(text);
    QString result;
    // No text of N bytes decodes to more than N UTF-16 units, so this one reservation is enough.
    result.reserve(static_cast<qsizetype>(size));
    size_t p = 0;
    auto has = [&](size_t count) { return p + count <= size; };
    while (p < size) {
        const unsigned lead = bytes[p];
        if (lead <= 0x7E) {
            result.append(QChar(static_cast<char16_t>(lead)));
            p += 1;
        } else if (lead <= 0xBF || lead >= 0xFE) {
            p += 1;
        } else if (lead <= 0xDF) {
            // A sequence cut short by the end of the text ends decoding; its bytes give no
            // character.
            if (!has(2))
                break;
            // The continuation byte is not checked; 0xC3 0xA9 gives 3*64 + 0x29 = 233, which is
            // U+00E9.
            result.append(
                QChar(static_cast<char16_t>((lead - 0xC0) * 64 + (unit(bytes, p + 1) - 0x80))));
            p += 2;
        } else if (lead <= 0xEF) {
            if (!has(3))
                break;
            // 0xE2 0x82 0xAC gives 2*4096 + 2*64 + 0x2C = 8364, which is U+20AC.
            result.append(QChar(static_cast<char16_t>((lead - 0xE0) * 4096 +
                                                      (unit(bytes, p + 1) - 0x80) * 64 +
                                                      (unit(bytes, p + 2) - 0x80))));
            p += 3;
        } else if (lead <= 0xF7) {
            if (!has(4))
                break;
            const unsigned codePoint = (lead - 0xF0) * 262144 + (unit(bytes, p + 1) - 0x80) * 4096 +
                                       (unit(bytes, p + 2) - 0x80) * 64 +
                                       (unit(bytes, p + 3) - 0x80);
            // Only values in 0x10000 to 0x10FFFF become a surrogate pair; any other value is cast
            // to a single 16-bit unit.
            if (codePoint >= 0x10000 && codePoint <= 0x10FFFF)
                result.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
            else
                result.append(QChar(static_cast<char16_t>(codePoint)));
            p += 4;
        } else if (lead <= 0xFB) {
            if (!has(5))
                break;
            // The lead byte and the first continuation byte do not enter the value here.
            result.append(QChar(static_cast<char16_t>((unit(bytes, p + 2) - 0x80) * 4096 +
                                                      (unit(bytes, p + 3) - 0x80) * 64 +
                                                      (unit(bytes, p + 4) - 0x80))));
            p += 5;
        } else {
            if (!has(6))
                break;
            // A six-byte sequence is consumed whole and replaced by one U+FFFD.
            result.append(QChar(0xFFFD));
            p += 6;
        }
    }
    return result;
}
