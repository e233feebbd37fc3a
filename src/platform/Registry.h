#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The part of the system registry that configures the GPS service, kept in "Registry.reg" in the
// data directory in the layout of a registry export:
//   [System\CurrentControlSet\GPS Intermediate Driver\Drivers]
//   "CurrentDriver"="SystemGps"
//   [System\CurrentControlSet\GPS Intermediate Driver\Drivers\SystemGps]
//   "CommPort"="COM4:"
//   "Baud"=dword:00002580
// Values are text or 32-bit numbers; key paths compare without regard to case or a trailing "\".
class Registry {
public:
    static constexpr const char* FileName = "Registry.reg";

    // The file's contents; an absent file gives the system's defaults (CurrentDriver "SystemGps").
    static Registry load(const QString& filePath);
    static Registry load();
    // Written beside and renamed over the old file; false, with the old file unchanged, when
    // any of it cannot be written.
    bool save(const QString& filePath) const;
    bool save() const;

    std::optional<QString> text(const QString& key, const QString& name) const;
    std::optional<uint32_t> number(const QString& key, const QString& name) const;
    void setText(const QString& key, const QString& name, const QString& value);
    void setNumber(const QString& key, const QString& name, uint32_t value);

private:
    struct Value {
        QString name;
        std::optional<uint32_t> number; // absent for a text value
        QString text;
    };
    struct Key {
        QString path;
        std::vector<Value> values;
    };

    const Value* find(const QString& key, const QString& name) const;
    Value& slot(const QString& key, const QString& name);
    void parse(const QString& contents);

    std::map<QString, Key> keys; // by lower-case path
};
