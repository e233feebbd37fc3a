/*
 * Decides where the web services point: a Services.ini in the data directory wins, and otherwise
 * one embedded portal child is started and held in a function-local static. The last failure
 * reason is kept in another static, read through errorText and cleared at the start of every
 * ensureServices. stopPortal destroys the held portal, and destroying it stops the child. It is
 * registered with qAddPostRoutine the first time a portal is kept, so it runs when the application
 * object goes.
 */
#include "platform/PortalLauncher.h"

#include "platform/DataDirectory.h"
#include "platform/PortalProcess.h"
#include "platform/ServiceHosts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace {
std::unique_ptr<PortalProcess>& runningPortal() {
    static std::unique_ptr<PortalProcess> portal;
    return portal;
}

QString& lastError() {
    static QString text;
    return text;
}
} // namespace

QString PortalLauncher::errorText() {
    return lastError();
}

QString PortalLauncher::findPortalProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    // Installed side by side; in the build tree the programs sit in src/, tools/cli/, tests/...
    for (const QString& relative :
         {QStringLiteral("."), QStringLiteral("../portal"), QStringLiteral("../tools/portal"),
          QStringLiteral("../../tools/portal")}) {
        // For example applicationDir/../portal/orvina-portal. The first candidate that is a
        // regular executable file wins, returned as its canonical path.
        const QFileInfo candidate(here.filePath(relative + QLatin1Char('/') + ProgramName));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QString::fromLatin1(ProgramName));
}

void PortalLauncher::stopPortal() {
    runningPortal().reset();
}

bool PortalLauncher::ensureServices() {
    lastError().clear();
    if (ServiceHosts::load(DataDirectory::filePath(QString::fromLatin1(ServiceHosts::FileName))))
        return true;
    // A portal started by an earlier call and still running is reused rather than a second one
    // being launched.
    if (runningPortal() && runningPortal()->isRunning()) {
        ServiceHosts::useDefault(runningPortal()->hostAndPort());
        return true;
    }
    const QString program = findPortalProgram();
    if (program.isEmpty()) {
        lastError() = QStringLiteral("no %1 found and no %2 in %3")
                          .arg(QString::fromLatin1(ProgramName),
                               QString::fromLatin1(ServiceHosts::FileName), DataDirectory::path());
        return false;
    }
    auto portal = std::make_unique<PortalProcess>();
    if (!portal->start(program)) {
        lastError() = portal->errorText();
        return false;
    }
    ServiceHosts::useDefault(portal->hostAndPort());
    // The routine is registered only while no portal is held, so repeated starts never add it
    // twice.
    if (!runningPortal())
        qAddPostRoutine(stopPortal);
    // Assigning destroys any earlier portal that has stopped running, and its destructor stops it.
    runningPortal() = std::move(portal);
    return true;
}
