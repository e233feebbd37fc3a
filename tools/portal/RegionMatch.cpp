/*
 * Splits a text into city, district and neighbourhood prefixes, each taken by longest match and
 * cut off before the next is tried; a neighbourhood found alone fills in its district.
 */
#include "RegionMatch.h"

namespace {
// The longest name of the list that the text starts with, or null.
const Region* longestPrefix(const std::vector<Region>& regions, const QString& text,
                            const Region* district) {
    const Region* best = nullptr;
    for (const Region& region : regions) {
        // With a district known, only its own neighbourhoods count, so a name shared by several
        // districts resolves to the one named.
        if (district && region.district != district->name)
            continue;
        // Longest wins, so a name that extends another is not cut short by the shorter one.
        if (text.startsWith(region.name) && (!best || region.name.size() > best->name.size()))
            best = &region;
    }
    return best;
}
} // namespace

RegionMatch RegionMatch::read(const SeoulData& data, const QString& text) {
    RegionMatch match;
    match.rest = data.withoutCity(text, &match.cityNamed);
    match.district = longestPrefix(data.districts(), match.rest, nullptr);
    if (match.district)
        match.rest = match.rest.mid(match.district->name.size());
    match.neighbourhood = longestPrefix(data.neighbourhoods(), match.rest, match.district);
    if (match.neighbourhood) {
        match.rest = match.rest.mid(match.neighbourhood->name.size());
        if (!match.district)
            match.district = data.district(match.neighbourhood->district);
    }
    return match;
}
