#pragma once

#include <QStringList>

class AppSettings;

// The search box's history as the settings keep it: up to ten CP949 entries read from the file,
// and one text of entries each followed by "\n" to write back.
namespace SearchHistory {
inline constexpr int MaxEntries = 10;

QStringList entries(const AppSettings& settings);
// Entries that CP949 cannot hold are left out; the text is cut at a character boundary.
void store(AppSettings& settings, const QStringList& entries);
// A search puts its text first unless an entry equals it already; the oldest of ten goes. A
// repeated text drops nothing, so that searching again never loses an older entry.
void remember(QStringList& entries, const QString& text);
} // namespace SearchHistory
