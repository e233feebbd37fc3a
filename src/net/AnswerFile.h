#pragma once

#include <QString>
#include <cstddef>
#include <cstdio>
#include <vector>

// A downloaded body on its way to its file: written under a temporary name in the target's folder
// and renamed over the target only when whole, so the target never holds part of an answer.
class AnswerFile {
public:
    // Creates the temporary file; isOpen tells whether that worked.
    explicit AnswerFile(const QString& targetPath);
    // An answer neither committed nor discarded leaves no temporary file behind.
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    bool isOpen() const { return file != nullptr; }
    bool write(const char* data, size_t length);
    // Flushes, closes and renames the answer over the target. False, and the target removed, when
    // any step fails.
    bool commit();
    // The answer failed: the temporary file goes, and so does what the target held, which a
    // download that has begun has replaced.
    void discard();

private:
    bool close();

    QString targetPath;
    QString temporaryPath;
    FILE* file = nullptr;
    std::vector<char> buffer; // outlives the file, which flushes from it
};
