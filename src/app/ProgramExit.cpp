/*
 * Removes the search result file and ends the process immediately.
 */
#include "app/ProgramExit.h"

#include "platform/DataDirectory.h"
#include "search/BusinessSearch.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

void EndProgramAtOnce() {
    QFile::remove(DataDirectory::filePath(QString::fromLatin1(BusinessSearch::ResultFileName)));
    // _Exit does not flush stdio, so all output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}
