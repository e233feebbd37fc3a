#pragma once

#include "PortalQuery.h"
#include "PortalReply.h"
#include "SeoulData.h"

// "/service/rgc.php?appid=..&latitude=..&longitude=..&output=xml": root/ResultSet/head/Error and
// location/country, state, county, town; Error 1 outside the data set's area.
class ReverseGeocodeService {
public:
    explicit ReverseGeocodeService(const SeoulData& data) : data(data) {}
    PortalReply answer(const PortalQuery& query) const;

    // Farther than this from every neighbourhood counts as outside the area.
    static constexpr double AreaRadiusMetres = 3000;

private:
    const SeoulData& data;
};
