#pragma once

#include <mutex>

struct pj_ctx;
struct PJconsts;

// WGS84 longitude/latitude and the two Korean plane systems the portals work in, through PROJ.
class PlaneProjection {
public:
    enum System { Wgs = 0, Ktm = 1, Tm = 2 };

    PlaneProjection();
    ~PlaneProjection();
    PlaneProjection(const PlaneProjection&) = delete;
    PlaneProjection& operator=(const PlaneProjection&) = delete;

    bool isValid() const;
    // x, y: longitude, latitude in degrees for Wgs; easting, northing in metres for the planes.
    bool convert(System from, System to, double x, double y, double& outX, double& outY) const;
    // "WGS", "KTM", "TM"; false for any other name.
    static bool systemByName(const char* name, System& system);

private:
    bool toWgs(System from, double x, double y, double& lon, double& lat) const;
    bool fromWgs(System to, double lon, double lat, double& x, double& y) const;
    PJconsts* transform(System plane) const;

    pj_ctx* context = nullptr;
    PJconsts* wgsToKtm = nullptr;
    PJconsts* wgsToTm = nullptr;
    // A PROJ context and its objects serve one thread at a time.
    mutable std::mutex lock;
};
