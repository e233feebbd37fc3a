/*
 * Prepares the current data directory as the demo in three steps, each done only when its file or
 * folder is absent. The first step writes a registry that selects the replaying GPS driver and
 * points it at the installed walk. The second writes the application settings with the GPS
 * switched on, and the third copies the installed contact cards. The first failing step ends
 * prepare, and its message is kept in a function-local string that errorText returns.
 */
#include "app/DemoHome.h"

#include "app/AppSettings.h"
#include "platform/DataDirectory.h"
#include "platform/GpsSourceSettings.h"
#include "platform/InstalledData.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>

namespace {
constexpr const char* DriverName = "DemoWalk";

QString& lastError() {
    static QString text;
    return text;
}

bool fail(const QString& text) {
    lastError() = text;
    return false;
}

bool writeReplayRegistry(const QString& registryPath, const QString& walk) {
    Registry registry;
    QString drivers = QString::fromLatin1(GpsSourceSettings::DriversKey);
    // The parent key is DriversKey without its last character, and the driver's own key is
    // DriversKey followed by the driver name.
    drivers.chop(1);
    registry.setText(drivers, QStringLiteral("CurrentDriver"), QString::fromLatin1(DriverName));
    registry.setText(QString::fromLatin1(GpsSourceSettings::DriversKey) +
                         QString::fromLatin1(DriverName),
                     QStringLiteral("ReplayFile"), walk);
    return registry.save(registryPath);
}

bool copyContacts(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    // Only the .vcf files are copied, and the first failed copy ends the loop with false.
    for (const QString& name : source.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}
} // namespace

QString DemoHome::errorText() {
    return lastError();
}

bool DemoHome::prepare() {
    // Cleared first so that errorText is empty after a successful run.
    lastError().clear();
    const QString walk = InstalledData::path(QStringLiteral("demo/walk.nmea"));
    const QString contacts = InstalledData::path(QStringLiteral("demo/contacts"));
    if (walk.isEmpty() || contacts.isEmpty())
        return fail(QStringLiteral("the demo data is not installed"));
    const QDir home(DataDirectory::path());
    if (!home.exists(QString::fromLatin1(Registry::FileName)) &&
        !writeReplayRegistry(home.filePath(QString::fromLatin1(Registry::FileName)), walk))
        return fail(QStringLiteral("cannot write %1").arg(Registry::FileName));
    if (!home.exists(QString::fromLatin1(AppSettings::FileName))) {
        AppSettings& settings = AppSettings::Instance();
        settings.gpsUse = 1;
        if (!settings.Save())
            return fail(QStringLiteral("cannot write %1").arg(AppSettings::FileName));
    }
    if (!home.exists(QStringLiteral("contacts")) &&
        !copyContacts(contacts, home.filePath(QStringLiteral("contacts"))))
        return fail(QStringLiteral("cannot copy the demo contacts"));
    return true;
}
