/*
 * Loads the Seoul JSON data set into plain vectors and answers lookups over them: stripping a
 * leading city name, finding a district by name, building region paths and business addresses, and
 * finding the nearest neighbourhood by great-circle distance. Each neighbourhood takes its
 * district's name from the district object it is nested in. The Region pointers handed out point
 * into the vectors, so they stay valid only while load adds nothing more.
 */
#include "SeoulData.h"

#include "map/Geodesy.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
GeoPoint pointOf(const QJsonObject& object) {
    // Missing keys read as 0, giving the point (0, 0) rather than an error.
    return {object.value(QLatin1String("lat")).toDouble(),
            object.value(QLatin1String("lon")).toDouble()};
}

QString textOf(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

GeoLine lineOf(const QJsonObject& object, double defaultWidth) {
    // A line without "width" takes defaultWidth; load passes 40 for roads and 700 for the river.
    GeoLine line{
        textOf(object, "name"), object.value(QLatin1String("width")).toDouble(defaultWidth), {}};
    for (const QJsonValue& value : object.value(QLatin1String("points")).toArray()) {
        const QJsonArray pair = value.toArray();
        line.points.push_back({pair.at(0).toDouble(), pair.at(1).toDouble()});
    }
    return line;
}

Business businessOf(const QJsonObject& object) {
    Business business;
    business.id = object.value(QLatin1String("id")).toInt();
    business.name = textOf(object, "name");
    business.category = textOf(object, "category");
    business.district = textOf(object, "district");
    business.neighbourhood = textOf(object, "neighbourhood");
    business.lot = textOf(object, "lot");
    business.telephone = textOf(object, "telephone");
    business.homepage = textOf(object, "homepage");
    business.comment = textOf(object, "comment");
    business.rating = object.value(QLatin1String("rating")).toInt();
    business.position = pointOf(object);
    return business;
}
} // namespace

bool SeoulData::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Malformed JSON gives a null document whose object() is empty, so a parse failure also ends
    // here with false.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.isEmpty())
        return false;
    const QJsonObject cityObject = root.value(QLatin1String("city")).toObject();
    city = {textOf(cityObject, "name"), QString(), pointOf(cityObject)};
    for (const QJsonValue& alias : cityObject.value(QLatin1String("aliases")).toArray())
        cityAliases.append(alias.toString());
    // Longest first, so that "서울특별시" is not taken for "서울".
    cityAliases.append(city.name);
    // Aliases of equal length keep no set order, which cannot matter: two different strings of one
    // length are never both prefixes of the same text.
    std::sort(cityAliases.begin(), cityAliases.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QJsonValue& value : root.value(QLatin1String("districts")).toArray()) {
        const QJsonObject district = value.toObject();
        districtList.push_back({textOf(district, "name"), QString(), pointOf(district)});
        for (const QJsonValue& part : district.value(QLatin1String("neighbourhoods")).toArray()) {
            const QJsonObject neighbourhood = part.toObject();
            neighbourhoodList.push_back(
                {textOf(neighbourhood, "name"), districtList.back().name, pointOf(neighbourhood)});
        }
    }
    for (const QJsonValue& value : root.value(QLatin1String("businesses")).toArray())
        businessList.push_back(businessOf(value.toObject()));
    for (const QJsonValue& value : root.value(QLatin1String("roads")).toArray())
        roadList.push_back(lineOf(value.toObject(), 40));
    riverLine = lineOf(root.value(QLatin1String("river")).toObject(), 700);
    // Businesses, roads and the river may be absent; only an empty district or neighbourhood list
    // makes the load fail.
    return !districtList.empty() && !neighbourhoodList.empty();
}

QString SeoulData::withoutCity(const QString& text, bool* cityNamed) const {
    // Aliases are already longest first, so the first match is the longest city name the text
    // starts with.
    for (const QString& alias : cityAliases) {
        if (text.startsWith(alias)) {
            if (cityNamed)
                *cityNamed = true;
            return text.mid(alias.size());
        }
    }
    if (cityNamed)
        *cityNamed = false;
    return text;
}

const Region* SeoulData::district(const QString& name) const {
    for (const Region& region : districtList) {
        if (region.name == name)
            return &region;
    }
    return nullptr;
}

QString SeoulData::regionPath(const Region& region) const {
    if (region.isDistrict())
        return city.name + QLatin1Char(' ') + region.name;
    return city.name + QLatin1Char(' ') + region.district + QLatin1Char(' ') + region.name;
}

QString SeoulData::address(const Business& business) const {
    // A business in district D, neighbourhood N and lot L gives "city D N L"; an empty lot still
    // leaves a trailing space.
    return city.name + QLatin1Char(' ') + business.district + QLatin1Char(' ') +
           business.neighbourhood + QLatin1Char(' ') + business.lot;
}

const Region* SeoulData::nearestNeighbourhood(const GeoPoint& point, double& metres) const {
    const Region* nearest = nullptr;
    // The !nearest test makes the first neighbourhood win whatever its distance; with an empty
    // list the result is null and metres stays 0.
    metres = 0;
    for (const Region& region : neighbourhoodList) {
        // The call passes both latitudes first, then both longitudes, not one point after the
        // other.
        const double distance = GreatCircleDistance(point.latitude, region.position.latitude,
                                                    point.longitude, region.position.longitude);
        if (!nearest || distance < metres) {
            nearest = &region;
            metres = distance;
        }
    }
    return nearest;
}
