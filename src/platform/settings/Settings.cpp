/*
 * Keeps integer settings in a sorted map in memory and gives the program one current store, which
 * is a process-wide default until use() sets another and again after use(nullptr).
 */
#include "platform/settings/Settings.h"

namespace mm {

int MemorySettings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemorySettings::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // The key is copied into a string only when it is new.
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

bool MemorySettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A missing key is false whatever the value, where getInt would give the fallback.
bool MemorySettings::holds(std::string_view key, int value) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second == value;
}

std::vector<std::pair<std::string, int>> MemorySettings::all() const { return {values_.begin(), values_.end()}; }

namespace Settings {
namespace {
SettingsStore* current = nullptr;

MemorySettings& processDefault() {
    static MemorySettings s;
    return s;
}
}  // namespace

SettingsStore& store() { return current ? *current : processDefault(); }
void use(SettingsStore* s) { current = s; }
}  // namespace Settings

}  // namespace mm
