/*
 * Normalizes to composed form, case-folds and removes every whitespace character.
 */
#include "search/FoldForSearch.h"

QString FoldForSearch(const QString& text) {
    QString folded = text.normalized(QString::NormalizationForm_C).toCaseFolded();
    folded.removeIf([](QChar c) { return c.isSpace(); });
    return folded;
}
