#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program to its end and keeps what it printed.
struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         int timeoutMs = 60000);
// Runs orvina-cli where no file may grow beyond the given bytes (RLIMIT_FSIZE): a write past it
// fails as on a full disk. Needs no root, unlike a small file system.
ProcessResult runCliWithFileSizeLimit(const QString& home, const QStringList& arguments,
                                      qint64 fileBytes);
// Runs orvina-cli with the given data directory.
ProcessResult runCli(const QString& home, const QStringList& arguments, int timeoutMs = 60000);
