/*
 * Works out which folder holds the program's data from the command line or the environment,
 * creates it, and keeps its absolute path in a process-wide static that every later path lookup
 * reads. Until initialise or use succeeds, path is empty and filePath gives names prefixed with
 * "/".
 */
#include "platform/DataDirectory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>

namespace {
QString& currentFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString DataDirectory::chooseFolder(const QStringList& arguments) {
    // The separate form needs a following argument, so a trailing "--home" is ignored; this form
    // wins over any "--home=" form whatever their order.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--home"))
            return arguments[i + 1];
    }
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--home=")))
            return argument.mid(7);
    }
    const QString fromEnvironment = qEnvironmentVariable("ORVINA_HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QLatin1String("/.local/share");
    return dataHome + QLatin1String("/orvina");
}

bool DataDirectory::initialise(const QStringList& arguments) {
    return use(chooseFolder(arguments));
}

bool DataDirectory::use(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Stored as an absolute path, so a later change of the working directory does not move it.
    currentFolder() = QDir(folder).absolutePath();
    return true;
}

QString DataDirectory::path() {
    return currentFolder();
}

QString DataDirectory::filePath(const QString& fileName) {
    return currentFolder() + QLatin1Char('/') + fileName;
}

std::string DataDirectory::nativeFilePath(const QString& fileName) {
    // encodeName gives the bytes in the locale's file name encoding.
    return QFile::encodeName(filePath(fileName)).toStdString();
}
