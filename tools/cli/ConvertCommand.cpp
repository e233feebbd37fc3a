/*
 * Converts one coordinate pair between the WGS, KTM and TM systems. It parses the two system names
 * and two numbers, sets up the service hosts, and runs CoordinateConverter, then prints the answer
 * as "X Y" with six decimals.
 */
#include "ServiceSetup.h"
#include "geo/CoordinateConverter.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// The list index is the system number: WGS 0, KTM 1, TM 2. Names match without regard to case, and
// an unknown name gives -1, which the check in runConvert rejects.
int systemNumber(const QString& name) {
    const QStringList names = {QStringLiteral("WGS"), QStringLiteral("KTM"), QStringLiteral("TM")};
    return static_cast<int>(names.indexOf(name.toUpper()));
}

int usage() {
    std::fprintf(stderr, "usage: orvina-cli convert --from WGS|KTM|TM --to WGS|KTM|TM X Y\n");
    return 2;
}
} // namespace

int runConvert(const QStringList& arguments) {
    int source = -1;
    int target = -1;
    QStringList numbers;
    // Options may appear anywhere, and every other argument counts as a number; a repeated option
    // keeps its last value. A trailing --from without a value is also collected as a number, so
    // the count check fails and usage is printed.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--from") && i + 1 < arguments.size())
            source = systemNumber(arguments[++i]);
        else if (arguments[i] == QLatin1String("--to") && i + 1 < arguments.size())
            target = systemNumber(arguments[++i]);
        else
            numbers.append(arguments[i]);
    }
    bool xOk = false;
    bool yOk = false;
    const double x = numbers.value(0).toDouble(&xOk);
    const double y = numbers.value(1).toDouble(&yOk);
    if (source < 0 || target < 0 || numbers.size() != 2 || !xOk || !yOk)
        return usage();
    // Hosts are set up only after the arguments pass, so usage errors need no service
    // configuration.
    if (!setUpServiceHosts())
        return 1;
    double outX = std::numeric_limits<double>::quiet_NaN();
    double outY = outX;
    CoordinateConverter(source, target).convert(x, y, &outX, &outY);
    // Both outputs start as NaN, and a NaN still left in either of them is reported as no usable
    // answer.
    if (std::isnan(outX) || std::isnan(outY)) {
        std::fprintf(stderr, "orvina-cli: the conversion service gave no usable answer\n");
        return 1;
    }
    std::printf("%f %f\n", outX, outY);
    return 0;
}
