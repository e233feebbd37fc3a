#include "map/MapCache.h"

#include "platform/DataDirectory.h"

#include <QDir>
#include <QRegularExpression>

int DeleteCachedMaps() {
    // The pattern's "??" before the dot matches zero to two characters; the two of the extension
    // exactly one each. The handheld's file system ignores case.
    static const QRegularExpression pattern(QStringLiteral("^.*map[^.]{0,2}\\.[^.]{2}g$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QDir folder(DataDirectory::path());
    int deleted = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (pattern.match(name).hasMatch() && folder.remove(name))
            ++deleted;
    }
    return deleted;
}
