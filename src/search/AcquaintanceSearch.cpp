/*
 * Searches the acquaintance index by name or by address and returns the matches as rows sorted by
 * distance. Folded copies of every entry's texts are cached per index revision. Match lists hold
 * positions into index.entries(), so folding must happen in the same call, before matching.
 */
#include "search/AcquaintanceSearch.h"

#include "search/FoldForSearch.h"
#include "search/NameQuery.h"

AcquaintanceSearch::AcquaintanceSearch(const AcquaintanceIndex& index) : index(index) {}

std::vector<AcquaintanceRow> AcquaintanceSearch::find(const QString& text, Kind kind,
                                                      const ReferencePoint& from) {
    foldEntries();
    const std::vector<int> matches = kind == ByName ? matchingNames(text) : matchingAddresses(text);
    std::vector<AcquaintanceRow> rows;
    rows.reserve(matches.size());
    for (int i : matches)
        rows.push_back(AcquaintanceRow::of(index.entries()[i], from));
    SortByDistance(rows);
    return rows;
}

void AcquaintanceSearch::foldEntries() {
    // Refolds when the index reports a new revision or when its entry count no longer matches the
    // cache, so both folded vectors line up with entries() by position.
    if (foldedRevision == index.revision() && foldedNames.size() == index.entries().size())
        return;
    foldedNames.clear();
    foldedAddresses.clear();
    for (const AcquaintanceIndex::Entry& entry : index.entries()) {
        foldedNames.push_back(FoldForSearch(entry.name));
        foldedAddresses.push_back(FoldForSearch(entry.address));
    }
    foldedRevision = index.revision();
}

std::vector<int> AcquaintanceSearch::matchingNames(const QString& text) const {
    const NameQuery query(text);
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(foldedNames.size()); ++i) {
        if (query.matches(foldedNames[i]))
            found.push_back(i);
    }
    return found;
}

std::vector<int> AcquaintanceSearch::matchingAddresses(const QString& text) const {
    // Only the query is folded here; the addresses were folded in foldEntries, so both sides are
    // compared in the same form.
    const QString folded = FoldForSearch(text);
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(foldedAddresses.size()); ++i) {
        if (foldedAddresses[i].contains(folded))
            found.push_back(i);
    }
    return found;
}
