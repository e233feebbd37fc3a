#pragma once

#include <QString>
#include <vector>

// The records of the Seoul data set. Positions are WGS84 degrees.

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// A district (gu) or a neighbourhood (dong); a district has an empty district name.
struct Region {
    QString name;
    QString district;
    GeoPoint position;

    bool isDistrict() const { return district.isEmpty(); }
};

struct Business {
    int id = 0;
    QString name;
    QString category;
    QString district;
    QString neighbourhood;
    QString lot;
    QString telephone;
    QString homepage;
    QString comment;
    int rating = 0;
    GeoPoint position;
};

// A road or the river: a line through points, drawn this wide on the ground.
struct GeoLine {
    QString name;
    double widthMetres = 0;
    std::vector<GeoPoint> points;
};
