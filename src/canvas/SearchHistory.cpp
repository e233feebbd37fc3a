/*
 * Moves the search history between the settings record and a list. Reading decodes each slot,
 * storing joins the entries into one bounded text, and remember keeps the list free of repeats and
 * at most ten long.
 */
#include "canvas/SearchHistory.h"

#include "app/AppSettings.h"
#include "platform/CodePage.h"

#include <cstring>
#include <string>

QStringList SearchHistory::entries(const AppSettings& settings) {
    QStringList list;
    for (const auto& slot : settings.searchHistoryTable) {
        const std::optional<QString> entry = CodePage::toUnicode(slot);
        // A slot that is empty or fails to decode is skipped, so the list can be shorter than the
        // table.
        if (slot[0] != '\0' && entry)
            list.append(*entry);
    }
    return list;
}

void SearchHistory::store(AppSettings& settings, const QStringList& entries) {
    std::string text;
    for (const QString& entry : entries) {
        if (const std::optional<std::string> bytes = CodePage::fromUnicode(entry))
            text += *bytes + "\n";
    }
    // The limit of HistoryText - 1 leaves room for the zero written after the kept bytes.
    const std::string_view kept = CodePage::cutAtCharacter(text, AppSettings::HistoryText - 1);
    std::memcpy(settings.searchHistoryText, kept.data(), kept.size());
    settings.searchHistoryText[kept.size()] = '\0';
}

void SearchHistory::remember(QStringList& entries, const QString& text) {
    if (entries.contains(text))
        return;
    while (entries.size() >= MaxEntries)
        entries.removeLast();
    entries.prepend(text);
}
