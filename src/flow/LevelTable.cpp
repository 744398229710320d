#include "flow/LevelTable.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "menus/selectionmain.h"

namespace LevelTable {
namespace {
std::vector<LevelInfo>& table() {
    static std::vector<LevelInfo> t;
    return t;
}
}  // namespace

std::filesystem::path fileIn(const std::filesystem::path& scenesDir) { return scenesDir / "levels.json"; }

bool load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": can't be read";
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
        error = file.string() + ": expected {\"levels\": [...]}";
        return false;
    }
    std::vector<LevelInfo> out;
    const auto& list = j["levels"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        LevelInfo info;
        auto number = [&](const char* key, int& field, int min) {
            if (!e.contains(key) || !e[key].is_number_integer() || e[key].get<long long>() < min ||
                e[key].get<long long>() > 100000) {
                error = file.string() + ": levels[" + std::to_string(i) + "]." + key + ": expected a whole number of at least " +
                        std::to_string(min);
                return false;
            }
            field = e[key].get<int>();
            return true;
        };
        if (!e.is_object() || !number("customers", info.customers, 1) || !number("items", info.items, 1) ||
            !number("seconds", info.seconds, 1) || !number("unlockAt", info.unlockAt, 1)) {
            if (!e.is_object()) error = file.string() + ": levels[" + std::to_string(i) + "]: expected an object";
            return false;
        }
        info.level = int(i) + 1;
        out.push_back(info);
    }
    table() = std::move(out);
    return true;
}

const std::vector<LevelInfo>& levels() { return table(); }

std::optional<LevelInfo> find(int level) {
    if (level < 1 || level > int(table().size())) return std::nullopt;
    return table()[std::size_t(level - 1)];
}

bool apply(int level) {
    auto info = find(level);
    if (!info) return false;
    selectionmain::chooseLevel(info->customers, info->items, info->seconds);
    selectionmain::chooseLevelNumber(info->level);
    return true;
}

}  // namespace LevelTable
