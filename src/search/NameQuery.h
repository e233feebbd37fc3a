#pragma once

#include <QString>

// What the user typed to find a name, matched anywhere in it as Korean phone books do: a
// Korean initial consonant stands for every syllable that begins with it (ㅎㄱㄷ and 홍ㄱ find
// 홍길동), and a last syllable without a final consonant also for one being typed (홍기 finds
// 홍길동). Case and blanks do not count.
class NameQuery {
public:
    explicit NameQuery(const QString& text);

    // name must be folded with FoldForSearch.
    bool matches(const QString& foldedName) const;

    // The initial consonant of a Hangul syllable as a compatibility jamo (ㄱ for 길), or the
    // character itself when it is none.
    static QChar initialOf(QChar syllable);

private:
    bool matchesAt(const QString& name, qsizetype start) const;
    bool characterMatches(QChar typed, QChar named, bool last) const;

    QString folded;
};
