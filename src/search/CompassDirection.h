#pragma once

#include <QString>

// Which of the eight directions 북, 북동, 동, 남동, 남, 남서, 서, 북서 leads from one position to
// another (each the middle of a 45 degree sector); empty when they are the same.
QString CompassDirection(double fromLatitude, double fromLongitude, double toLatitude,
                         double toLongitude);
