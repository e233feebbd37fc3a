#pragma once

#include <QString>

// The program's own UTF-8 codec for SQLite statements and values and XML element texts.

inline constexpr int Utf8BufferBytes = 1024;

// Encodes text into destination (at least Utf8BufferBytes, zero-filled by the caller), copying
// exactly the bytes produced. False, with nothing written, when the encoded text would not leave
// room for the terminating zero. A surrogate pair becomes one four-byte sequence.
bool Utf8Encode(const QString& text, char* destination);

// Decodes a zero-terminated UTF-8 text; malformed bytes give wrong characters, never an error.
// Characters beyond the basic plane become surrogate pairs.
QString Utf8Decode(const char* text);
