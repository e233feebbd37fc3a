#include "search/NameQuery.h"

#include "search/FoldForSearch.h"

namespace {
constexpr char16_t FirstSyllable = 0xAC00; // 가
constexpr char16_t LastSyllable = 0xD7A3;  // 힣
constexpr int SyllablesPerInitial = 21 * 28;
constexpr int FinalCount = 28;
constexpr char16_t FirstLeadingJamo = 0x1100; // the conjoining ᄀ, as some keyboards send it
constexpr char16_t LastLeadingJamo = 0x1112;

// The nineteen initial consonants as compatibility jamo, in syllable order: ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ
// ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ.
constexpr char16_t Initials[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                   0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                   0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

bool isSyllable(QChar c) {
    return c.unicode() >= FirstSyllable && c.unicode() <= LastSyllable;
}

// A typed consonant in either jamo block, as its compatibility form; 0 for anything else.
char16_t typedInitial(QChar c) {
    const char16_t u = c.unicode();
    if (u >= FirstLeadingJamo && u <= LastLeadingJamo)
        return Initials[u - FirstLeadingJamo];
    for (char16_t initial : Initials) {
        if (u == initial)
            return u;
    }
    return 0;
}
} // namespace

NameQuery::NameQuery(const QString& text) : folded(FoldForSearch(text)) {}

QChar NameQuery::initialOf(QChar syllable) {
    if (!isSyllable(syllable))
        return syllable;
    return QChar(Initials[(syllable.unicode() - FirstSyllable) / SyllablesPerInitial]);
}

bool NameQuery::matches(const QString& foldedName) const {
    for (qsizetype start = 0; start + folded.size() <= foldedName.size(); ++start) {
        if (matchesAt(foldedName, start))
            return true;
    }
    return false;
}

bool NameQuery::matchesAt(const QString& name, qsizetype start) const {
    for (qsizetype i = 0; i < folded.size(); ++i) {
        if (!characterMatches(folded[i], name[start + i], i + 1 == folded.size()))
            return false;
    }
    return true;
}

bool NameQuery::characterMatches(QChar typed, QChar named, bool last) const {
    if (typed == named)
        return true;
    if (!isSyllable(named))
        return false;
    const char16_t initial = typedInitial(typed);
    if (initial != 0)
        return initialOf(named).unicode() == initial;
    // A syllable still being typed: 기 on its way to 길 has the same initial and vowel, no final.
    if (!last || !isSyllable(typed))
        return false;
    const int typedOffset = typed.unicode() - FirstSyllable;
    const int namedOffset = named.unicode() - FirstSyllable;
    return typedOffset % FinalCount == 0 && typedOffset / FinalCount == namedOffset / FinalCount;
}
