#pragma once

#include "platform/DataDirectory.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Stores fuzz input as a web service's answer file in a data directory of its own, the way the
// HTTP client leaves an answer for the readers. False when the file cannot be written.
inline bool writeAnswerFile(const QString& fileName, const uint8_t* data, size_t size) {
    static QTemporaryDir home;
    static const bool ready = home.isValid() && DataDirectory::use(home.path());
    QFile file(DataDirectory::filePath(fileName));
    if (!ready || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
           static_cast<qint64>(size);
}

inline QByteArray readAnswerFile(const QString& fileName) {
    QFile file(DataDirectory::filePath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
