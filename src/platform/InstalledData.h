#pragma once

#include <QString>

// The program's read-only data (portal data set, demo files), found beside the executable:
// <prefix>/share/orvina for an installed program, <build>/share/orvina in a build tree.
class InstalledData {
public:
    // The data folder, or an empty text when none is found.
    static QString folder();
    // A file or folder inside it, or an empty text when it is missing.
    static QString path(const QString& relative);
};
