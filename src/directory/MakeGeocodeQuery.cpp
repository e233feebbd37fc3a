/*
 * Removes blanks from an address and trims it after its lot number.
 */
#include "directory/MakeGeocodeQuery.h"

namespace {
constexpr char16_t Dong = u'\uB3D9'; // 동
constexpr char16_t Ga = u'\uAC00';   // 가

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString MakeGeocodeQuery(const QString& address) {
    QString compact = address;
    compact.remove(QLatin1Char(' '));
    const qsizetype length = compact.size();
    qsizetype cut = -1;
    // For "명동2가 31-1", the 동 match cuts after "2". The 가 match, within two characters of that cut,
    // extends it to "명동2가31". A match further on stops the scan.
    for (qsizetype i = 0; i < length - 1; ++i) {
        if ((compact[i] != Dong && compact[i] != Ga) || !isDigit(compact[i + 1]))
            continue;
        if (cut >= 0 && i > cut + 2)
            break;
        qsizetype end = i + 1;
        while (end < length && isDigit(compact[end]))
            ++end;
        cut = end;
    }
    return cut >= 0 ? compact.left(cut) : address;
}
