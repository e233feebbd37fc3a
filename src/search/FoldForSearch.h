#pragma once

#include <QString>

// A text as the acquaintance search compares it: composed Hangul, case folded, without blanks.
QString FoldForSearch(const QString& text);
