/*
 * Gives the receiver a system GPS service whose source loads an NMEA log from a temporary folder.
 * moveTo rewrites that log with one epoch, closes and reopens the receiver, then polls once to
 * confirm that the new position came through.
 */
#include "ReplayedPosition.h"

#include "platform/NmeaReplaySource.h"
#include "platform/SystemGpsService.h"
#include "support/NmeaText.h"

#include <QFile>

ReplayedPosition::ReplayedPosition()
    : receiver(std::make_shared<SystemGpsService>([this] {
                   return NmeaReplaySource::load(QFile::encodeName(logPath()).toStdString());
               }),
               std::chrono::hours(1)) {}

QString ReplayedPosition::logPath() const {
    return folder.filePath(QStringLiteral("fix.nmea"));
}

bool ReplayedPosition::moveTo(double latitude, double longitude) {
    QFile log(logPath());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Eight used satellites are more than the three the receiver needs for a fix.
    log.write(QByteArray::fromStdString(nmeaEpoch(0, latitude, longitude, 8, 10)));
    log.close();
    receiver.close();
    return receiver.open() && receiver.poll() && receiver.latitude() == latitude &&
           receiver.longitude() == longitude;
}
