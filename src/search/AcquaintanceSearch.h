#pragma once

#include "directory/AcquaintanceIndex.h"
#include "search/AcquaintanceRow.h"
#include "search/ReferencePoint.h"

#include <QString>
#include <vector>

// The acquaintance search: acquaintances whose name (with Korean initial consonants, see
// NameQuery) or address holds the text, ignoring case and blanks, nearest first and those
// without a position last.
class AcquaintanceSearch {
public:
    // The kinds of the search page's combo box, in its order.
    enum Kind { ByName = 0, ByAddress = 1 };

    explicit AcquaintanceSearch(const AcquaintanceIndex& index);

    std::vector<AcquaintanceRow> find(const QString& text, Kind kind, const ReferencePoint& from);

private:
    void foldEntries();
    std::vector<int> matchingNames(const QString& text) const;
    std::vector<int> matchingAddresses(const QString& text) const;

    const AcquaintanceIndex& index;
    // The index's texts folded once, not on every search.
    std::vector<QString> foldedNames;
    std::vector<QString> foldedAddresses;
    uint64_t foldedRevision = 0;
};
