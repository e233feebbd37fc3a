/*
 * Formats a distance label by its magnitude, so the sign is dropped.
 */
#include "canvas/FormatDistanceText.h"

#include <cmath>

QString FormatDistanceText(double metres) {
    const double a = std::fabs(metres);
    if (a >= 1000.0) {
        const double k = a / 1000.0;
        const int whole = int(k);
        // Tenths are cut off, not rounded: 1999 m gives "1.9 Km".
        const int tenth = int((k - whole) * 10.0);
        return QString::asprintf("%d.%d Km", whole, tenth);
    }
    if (a > 0.0)
        return QString::asprintf("%d m", int(a));
    return {};
}
