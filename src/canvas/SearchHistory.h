#pragma once

#include <QStringList>

class AppSettings;

// The search box's history as the settings keep it: up to ten CP949 entries read from the file,
// and one text of entries each followed by "\n" to write back.
namespace SearchHistory {
QStringList entries(const AppSettings& settings);
// Entries that CP949 cannot hold are left out; the text is cut at a character boundary.
void store(AppSettings& settings, const QStringList& entries);
} // namespace SearchHistory
