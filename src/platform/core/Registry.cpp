#include "platform/core/Registry.h"

#include <algorithm>
#include <unordered_map>

namespace mm::Registry {
namespace {
// Hashed: a scene load looks a name up for every component it makes.
std::unordered_map<std::string, Factory>& table() {
    static std::unordered_map<std::string, Factory> t;
    return t;
}
}  // namespace

void add(const std::string& typeName, Factory make) { table()[typeName] = std::move(make); }

std::unique_ptr<Component> make(const std::string& typeName) {
    auto& t = table();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : it->second();
}

bool known(const std::string& typeName) { return table().count(typeName) > 0; }

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& [n, f] : table()) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace mm::Registry
