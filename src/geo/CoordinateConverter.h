#pragma once

#include <QString>

// One position converted between WGS84 and the Korean KTM and TM planes by the web conversion
// service. Used on worker threads only: convert blocks for one request.
class CoordinateConverter {
public:
    enum System { WGS = 0, KTM = 1, TM = 2 };

    static constexpr const char* AppId =
        "A7Qz_K3pLw9Rt2XbVn5Mc8Hd4Fs6Gj1Ye0Uo_WiEa3Ts7Lk2Nq9Zr5Bx8Cv4Dm6P";
    static constexpr const char* ServiceName = "coordconverter";

    CoordinateConverter(int source, int target) : source(source), target(target) {}

    // x and y are longitude and latitude for WGS, easting and northing in metres otherwise.
    // Writes the outputs only from an answer, so the caller sets its fallback values first.
    void convert(double x, double y, double* outX, double* outY) const;

    // The service URL for the target system; empty for an unknown target.
    static QString requestUrl(int target, double x, double y);
    // Reads a stored answer into the outputs by the service's failure rules.
    static void readAnswer(const QString& path, double* outX, double* outY);

private:
    [[maybe_unused]] int source; // only the target decides the request
    int target;
};
