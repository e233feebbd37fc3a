/*
 * Finds the read-only data folder relative to the running executable and resolves names inside it,
 * answering with canonical paths or with empty text.
 */
#include "platform/InstalledData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString InstalledData::folder() {
    const QDir here(QCoreApplication::applicationDirPath());
    // bin/ when installed; src/, tools/cli/, tools/portal/ or tests/ in the build tree.
    for (const char* relative : {"../share/orvina", "../../share/orvina"}) {
        const QFileInfo candidate(here.filePath(QString::fromLatin1(relative)));
        if (candidate.isDir())
            return candidate.canonicalFilePath();
    }
    return {};
}

QString InstalledData::path(const QString& relative) {
    const QString base = folder();
    if (base.isEmpty())
        return {};
    const QFileInfo file(QDir(base).filePath(relative));
    return file.exists() ? file.canonicalFilePath() : QString();
}
