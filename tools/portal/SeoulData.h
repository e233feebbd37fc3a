#pragma once

#include "SeoulRecords.h"

#include <QStringList>
#include <vector>

// The portal's Seoul data set: districts and neighbourhoods (real places), the river and main
// roads, and made-up businesses. Read once at start-up, then only read.
class SeoulData {
public:
    bool load(const QString& path);

    const QString& cityName() const { return city.name; }
    const GeoPoint& cityCentre() const { return city.position; }
    const std::vector<Region>& districts() const { return districtList; }
    const std::vector<Region>& neighbourhoods() const { return neighbourhoodList; }
    const std::vector<Business>& businesses() const { return businessList; }
    const std::vector<GeoLine>& roads() const { return roadList; }
    const GeoLine& river() const { return riverLine; }

    // The text without a leading city name ("서울특별시", "서울시", "서울"); cityNamed tells
    // whether there was one.
    QString withoutCity(const QString& text, bool* cityNamed = nullptr) const;
    const Region* district(const QString& name) const;
    // "서울특별시 강남구 역삼동" for a neighbourhood, "서울특별시 강남구" for a district.
    QString regionPath(const Region& region) const;
    QString address(const Business& business) const;
    // The neighbourhood nearest to a position and its distance in metres.
    const Region* nearestNeighbourhood(const GeoPoint& point, double& metres) const;

private:
    Region city;
    QStringList cityAliases;
    std::vector<Region> districtList;
    std::vector<Region> neighbourhoodList;
    std::vector<Business> businessList;
    std::vector<GeoLine> roadList;
    GeoLine riverLine;
};
