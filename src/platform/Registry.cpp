/*
 * Keeps registry keys in a map from lower-case path to the key's first-seen path and its values in
 * insertion order, read from and written to a registry-export text file. parse walks the lines,
 * takes the current key from the last bracket line, and stores quoted text or dword values through
 * setText and setNumber. find and slot both match the key through lookupName and the value name
 * without regard to case. slot creates whatever is missing, and find never does.
 */
#include "platform/Registry.h"

#include "platform/DataDirectory.h"
#include "platform/SafeWrite.h"

#include <QFile>

namespace {
QString trimmedPath(QString path) {
    // Every trailing backslash is removed, so a path ending in one or more backslashes names the
    // same key as the path without them.
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

QString lookupName(const QString& path) {
    return trimmedPath(path).toLower();
}

QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again; unquote reverses both.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A quoted string at `at` with \\ and \" escapes; moves `at` past it.
std::optional<QString> unquote(const QString& line, qsizetype& at) {
    if (at >= line.size() || line[at] != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++at; at < line.size(); ++at) {
        if (line[at] == QLatin1Char('"')) {
            ++at;
            return text;
        }
        // A backslash takes the next character literally, so \x reads as x. A backslash in the
        // last position is kept, but the string then has no closing quote.
        if (line[at] == QLatin1Char('\\') && at + 1 < line.size())
            ++at;
        text.append(line[at]);
    }
    // No closing quote was found, so the line holds no quoted string.
    return std::nullopt;
}
} // namespace

Registry Registry::load() {
    return load(DataDirectory::filePath(QLatin1String(FileName)));
}

Registry Registry::load(const QString& filePath) {
    Registry registry;
    QFile file(filePath);
    // A file that exists but cannot be opened is treated like an absent one and gets the default
    // driver.
    if (file.open(QIODevice::ReadOnly))
        registry.parse(QString::fromUtf8(file.readAll()));
    else
        registry.setText(
            QStringLiteral("System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers"),
            QStringLiteral("CurrentDriver"), QStringLiteral("SystemGps"));
    return registry;
}

void Registry::parse(const QString& contents) {
    QString key;
    for (const QString& raw : contents.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[\]" trims to an empty key, so the value lines under it are skipped until the next
            // bracket line.
            key = trimmedPath(line.mid(1, line.size() - 2)); // "[\\]" names no key
            continue;
        }
        qsizetype at = 0;
        const std::optional<QString> name = unquote(line, at);
        // Lines before any key, and lines without a quoted name directly followed by "=" (a space
        // before "=" is enough), are skipped.
        if (!name || key.isEmpty() || at >= line.size() || line[at] != QLatin1Char('='))
            continue;
        ++at;
        if (const std::optional<QString> value = unquote(line, at)) {
            setText(key, *name, *value);
            continue;
        }
        // When the value is not quoted, only "dword:" followed by exactly eight hex digits is
        // accepted, e.g. dword:00002580 gives 9600. Anything else drops the value.
        const QString rest = line.mid(at);
        bool ok = false;
        const uint32_t number = rest.mid(6).toUInt(&ok, 16);
        if (rest.startsWith(QLatin1String("dword:")) && rest.size() == 14 && ok)
            setNumber(key, *name, number);
    }
}

bool Registry::save() const {
    return save(DataDirectory::filePath(QLatin1String(FileName)));
}

bool Registry::save(const QString& filePath) const {
    QString contents;
    // Keys are written in order of their lower-case path, not the order in which they were read.
    for (const auto& [lookup, key] : keys) {
        contents += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const Value& value : key.values) {
            contents += quoted(value.name) + QLatin1Char('=');
            // Eight zero-padded hex digits, the form parse demands, e.g. 9600 is written as
            // dword:00002580.
            contents += value.number
                            ? QStringLiteral("dword:%1").arg(*value.number, 8, 16, QLatin1Char('0'))
                            : quoted(value.text);
            contents += QLatin1Char('\n');
        }
        contents += QLatin1Char('\n');
    }
    return SafeWrite::replaceFile(filePath, contents.toUtf8());
}

const Registry::Value* Registry::find(const QString& key, const QString& name) const {
    const auto found = keys.find(lookupName(key));
    if (found == keys.end())
        return nullptr;
    for (const Value& value : found->second.values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

Registry::Value& Registry::slot(const QString& key, const QString& name) {
    Key& entry = keys[lookupName(key)];
    // The first spelling of a path is kept, and later spellings that differ only in case or
    // trailing backslashes reuse it.
    if (entry.path.isEmpty())
        entry.path = trimmedPath(key);
    for (Value& value : entry.values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // A new value starts as empty text, and the calling setter overwrites it.
    entry.values.push_back(Value{name, std::nullopt, QString()});
    return entry.values.back();
}

std::optional<QString> Registry::text(const QString& key, const QString& name) const {
    const Value* value = find(key, name);
    // A number value gives no text, just as number() gives nothing for a text value through its
    // absent number.
    if (!value || value->number)
        return std::nullopt;
    return value->text;
}

std::optional<uint32_t> Registry::number(const QString& key, const QString& name) const {
    const Value* value = find(key, name);
    return value ? value->number : std::nullopt;
}

void Registry::setText(const QString& key, const QString& name, const QString& value) {
    Value& stored = slot(key, name);
    stored.number.reset();
    stored.text = value;
}

void Registry::setNumber(const QString& key, const QString& name, uint32_t value) {
    Value& stored = slot(key, name);
    // The text is cleared so that a value holds only one kind.
    stored.number = value;
    stored.text.clear();
}
