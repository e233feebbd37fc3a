#include "map/MapProvider.h"

// Naver, Paran and Daum share map.png; a value outside the enum gives an empty name.
QString mapImageFileName(uint32_t provider) {
    switch (provider) {
    case Naver:
    case Paran:
    case Daum:
        return QStringLiteral("map.png");
    case Yahoo:
        return QStringLiteral("map.jpg");
    case Google:
        return QStringLiteral("map.gif");
    default:
        return QString();
    }
}
