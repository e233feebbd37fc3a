#include "PlaneProjection.h"

#include <cmath>
#include <cstring>
#include <proj.h>

namespace {
constexpr const char* WgsDefinition = "+proj=longlat +datum=WGS84 +no_defs +type=crs";

// Both planes lie on the Bessel 1841 ellipsoid, with the seven-parameter shift commonly used
// between the old Korean (Tokyo-based) datum and WGS84.
// KTM: Korean TM128 (KATEC), the plane of the Naver services.
constexpr const char* KtmDefinition =
    "+proj=tmerc +lat_0=38 +lon_0=128 +k=0.9999 +x_0=400000 +y_0=600000 +ellps=bessel "
    "+towgs84=-115.80,474.99,674.11,1.16,-2.31,-1.63,6.43 +units=m +no_defs +type=crs";
// TM: the Korean central belt (origin 38N, 127E plus the 10.405" offset of the old datum), the
// plane of the Paran and Daum services.
constexpr const char* TmDefinition =
    "+proj=tmerc +lat_0=38 +lon_0=127.0028902777778 +k=1 +x_0=200000 +y_0=500000 +ellps=bessel "
    "+towgs84=-115.80,474.99,674.11,1.16,-2.31,-1.63,6.43 +units=m +no_defs +type=crs";

PJ* makeTransform(PJ_CONTEXT* context, const char* target) {
    PJ* raw = proj_create_crs_to_crs(context, WgsDefinition, target, nullptr);
    if (!raw)
        return nullptr;
    // Longitude first, whatever axis order the definitions declare.
    PJ* ordered = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    return ordered;
}
} // namespace

PlaneProjection::PlaneProjection() : context(proj_context_create()) {
    proj_log_level(context, PJ_LOG_NONE);
    wgsToKtm = makeTransform(context, KtmDefinition);
    wgsToTm = makeTransform(context, TmDefinition);
}

PlaneProjection::~PlaneProjection() {
    proj_destroy(wgsToKtm);
    proj_destroy(wgsToTm);
    proj_context_destroy(context);
}

bool PlaneProjection::isValid() const {
    return wgsToKtm && wgsToTm;
}

bool PlaneProjection::systemByName(const char* name, System& system) {
    static constexpr const char* names[] = {"WGS", "KTM", "TM"};
    for (int i = 0; i < 3; ++i) {
        if (std::strcmp(name, names[i]) == 0) {
            system = static_cast<System>(i);
            return true;
        }
    }
    return false;
}

PJ* PlaneProjection::transform(System plane) const {
    return plane == Ktm ? wgsToKtm : wgsToTm;
}

bool PlaneProjection::fromWgs(System to, double lon, double lat, double& x, double& y) const {
    if (to == Wgs) {
        x = lon;
        y = lat;
        return true;
    }
    std::lock_guard<std::mutex> guard(lock);
    const PJ_COORD out = proj_trans(transform(to), PJ_FWD, proj_coord(lon, lat, 0, 0));
    x = out.xy.x;
    y = out.xy.y;
    return std::isfinite(x) && std::isfinite(y);
}

bool PlaneProjection::toWgs(System from, double x, double y, double& lon, double& lat) const {
    if (from == Wgs) {
        lon = x;
        lat = y;
        return true;
    }
    std::lock_guard<std::mutex> guard(lock);
    const PJ_COORD out = proj_trans(transform(from), PJ_INV, proj_coord(x, y, 0, 0));
    lon = out.lp.lam;
    lat = out.lp.phi;
    return std::isfinite(lon) && std::isfinite(lat);
}

bool PlaneProjection::convert(System from, System to, double x, double y, double& outX,
                              double& outY) const {
    if (!isValid() || !std::isfinite(x) || !std::isfinite(y))
        return false;
    double lon = 0;
    double lat = 0;
    return toWgs(from, x, y, lon, lat) && fromWgs(to, lon, lat, outX, outY);
}
