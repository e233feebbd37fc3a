/*
 * Answers coordinate conversion requests. It reads the before and after system names and the x, y
 * numbers, then converts them through PlaneProjection. A successful reply has Error 0 in its head
 * and a body with both the input pair and the converted pair. A bad system name, a non-numeric
 * coordinate or a failed conversion instead returns a 400 reply whose head holds Error 1 and a
 * message.
 */
#include "CoordinateService.h"

#include "XmlAnswer.h"

namespace {
// Degrees to a tenth of a millimetre on the ground, metres to a millimetre.
int decimalsOf(PlaneProjection::System system) {
    // WGS values are degrees, written with 10 decimals; the other systems are in metres, written
    // with 3.
    return system == PlaneProjection::Wgs ? 10 : 3;
}

PortalReply failure(const char* message) {
    XmlAnswer xml;
    xml.open("root");
    xml.open("ResultSet");
    xml.open("head");
    xml.field("Error", 1L);
    xml.field("ErrorMessage", QString::fromLatin1(message));
    xml.close();
    xml.close();
    xml.close();
    // Every failure uses status 400.
    return xml.reply(400);
}

void pair(XmlAnswer& xml, const char* name, double x, double y, int decimals) {
    xml.open(name);
    xml.field("x", x, decimals);
    xml.field("y", y, decimals);
    xml.close();
}
} // namespace

PortalReply CoordinateService::answer(const PortalQuery& query) const {
    PlaneProjection::System before;
    PlaneProjection::System after;
    if (!PlaneProjection::systemByName(query.raw("before").c_str(), before) ||
        !PlaneProjection::systemByName(query.raw("after").c_str(), after))
        return failure("before and after must be WGS, KTM or TM");
    const std::optional<double> x = query.number("x");
    const std::optional<double> y = query.number("y");
    if (!x || !y)
        return failure("x and y must be numbers");
    double outX = 0;
    double outY = 0;
    if (!projection.convert(before, after, *x, *y, outX, outY))
        return failure("the position cannot be converted");
    XmlAnswer xml;
    xml.open("root");
    xml.open("ResultSet");
    xml.open("head");
    xml.field("Error", 0L);
    xml.close();
    xml.open("body");
    // The input is echoed back at the precision of its own system.
    pair(xml, "before", *x, *y, decimalsOf(before));
    pair(xml, "after", outX, outY, decimalsOf(after));
    xml.close();
    xml.close();
    xml.close();
    return xml.reply();
}
