#pragma once

#include <QString>
#include <QStringList>

// The one folder that holds the program's files: settings, database, cached maps and answers.
// It stands in for the handheld's program folder.
class DataDirectory {
public:
    // Picks the folder from "--home DIR", else $ORVINA_HOME, else $XDG_DATA_HOME/orvina
    // (~/.local/share/orvina), creates it when missing and makes it current. False when it
    // cannot be created.
    static bool initialise(const QStringList& arguments);
    // Uses the given folder, creating it when missing.
    static bool use(const QString& folder);

    static QString path();
    static QString filePath(const QString& fileName);
    // Native 8-bit path of a file in the folder, for the C library calls.
    static std::string nativeFilePath(const QString& fileName);

    static QString chooseFolder(const QStringList& arguments);
};
