#pragma once

#include <QByteArray>
#include <QString>

// Writes that either succeed whole or change nothing: every write and the close are checked,
// and a failed file is removed, so a full disk never leaves a shorter file behind.
namespace SafeWrite {
// Replaces the file's contents as one step: the bytes go to a temporary file in the same folder,
// which reaches the disk and is renamed over the old file only when all of it was written.
bool replaceFile(const QString& filePath, const QByteArray& bytes);
// Creates a file that must not exist yet. It is not flushed to the disk: many new files are
// flushed together with flushFileSystem.
bool createFile(const QString& filePath, const QByteArray& bytes);
// Brings every file written so far on the folder's file system to the disk.
bool flushFileSystem(const QString& folder);
} // namespace SafeWrite
