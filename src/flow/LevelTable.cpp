/*
 * Reads the level file into a checked list and answers questions about its rows. load() has to
 * succeed before find() or apply() can return a level. apply() hands a row to PlayRecord, and the
 * later questions about change and patience find their row again through the level number kept
 * there.
 */
#include "flow/LevelTable.h"

#include <nlohmann/json.hpp>

#include "flow/PlayRecord.h"
#include "platform/core/Log.h"
#include "platform/scene_data/SceneData.h"

namespace LevelTable {
namespace {
// A local static is built on first use, so no other file's static set-up can reach it too early;
// until a load it is empty.
std::vector<LevelInfo>& table() {
    static std::vector<LevelInfo> t;
    return t;
}
}  // namespace

std::filesystem::path fileIn(const std::filesystem::path& scenesDir) { return scenesDir / "levels.json"; }

namespace {
// What a real level needs, with room to spare; more is a mistake in the file, said as the limit it passed.
constexpr std::size_t kMaxLevels = 1000;
// One whole-number key of a level. The member pointer lets a single loop in load() check and fill
// every such field.
struct Bound {
    const char* key;
    int LevelInfo::*field;
    long long most;
    const char* unit;  // "customer" -> "at most 100 customers"
    bool optional;     // absent: LevelInfo's default
};
// A new whole-number key needs a row here, which also makes it a known key; "change" is a boolean
// and is handled apart.
constexpr Bound kBounds[] = {
    {"customers", &LevelInfo::customers, 100, "customer", false},
    {"items", &LevelInfo::items, 20, "item", false},
    {"seconds", &LevelInfo::seconds, 3600, "second", false},
    {"unlockAt", &LevelInfo::unlockAt, 1000, "level", false},
    {"patience", &LevelInfo::patience, 600, "second", true},
};

std::string got(const nlohmann::json& v) {
    // With replace, text that isn't valid UTF-8 can't make dump() throw while an error is being
    // reported.
    std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return ", got " + s;
}

std::string amount(long long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }
}  // namespace

bool load(const std::filesystem::path& file, std::string& error) {
    nlohmann::json j;
    if (!mm::scene_data::readJson(file, j, error)) return false;
    const std::string name = file.string();
    // Returns false so that callers can report and leave in one step, as in "levels[2].items: at
    // most 20 items, got 25" after the file's name.
    auto bad = [&](const std::string& at, const std::string& what) {
        error = name + ": " + (at.empty() ? "" : at + ": ") + what;
        return false;
    };
    // The order matters: indexing by key throws on a non-object, and on an object without the key
    // it would insert a null.
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array())
        return bad("", "expected {\"levels\": [...]}");
    const auto& list = j["levels"];
    if (list.size() > kMaxLevels) return bad("levels", "at most " + std::to_string(kMaxLevels) + " levels");
    std::vector<LevelInfo> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "levels[" + std::to_string(i) + "]";
        const auto& e = list[i];
        if (!e.is_object()) return bad(at, "expected an object" + got(e));
        // Unknown keys are refused because a misspelt "patience" would otherwise quietly leave the
        // default of 60.
        for (const auto& [key, v] : e.items()) {
            bool known = key == "change";
            for (const Bound& b : kBounds) known = known || key == b.key;
            if (!known) return bad(at, "unknown key " + mm::quoted(key) + " in a level");
        }
        LevelInfo info;
        for (const Bound& b : kBounds) {
            const std::string here = at + "." + b.key;
            if (!e.contains(b.key)) {
                if (b.optional) continue;
                return bad(here, "missing; expected a whole number");
            }
            const auto& v = e[b.key];
            if (!v.is_number_integer()) return bad(here, "expected a whole number" + got(v));
            // Compared as unsigned where the value is unsigned: 18446744073709551615 read as long
            // long would be -1 and be reported as too small.
            const bool over = v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)(b.most)
                                                     : v.get<long long>() > b.most;
            if (over) return bad(here, "at most " + amount(b.most, b.unit) + got(v));
            if (v.get<long long>() < 1) return bad(here, "at least " + amount(1, b.unit) + got(v));
            // Fits an int, as the value now lies between 1 and the row's limit.
            info.*b.field = v.get<int>();
        }
        if (e.contains("change")) {
            if (!e["change"].is_boolean()) return bad(at + ".change", "expected true or false" + got(e["change"]));
            info.change = e["change"].get<bool>();
        }
        // The number comes from the position: the first entry is level 1, so moving entries
        // renumbers them.
        info.level = int(i) + 1;
        out.push_back(info);
    }
    // Replaced only once every entry has passed, so a failed load leaves the former table in use.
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
    // An unknown level leaves PlayRecord as it was.
    if (!info) return false;
    flow::PlayRecord::chooseLevel(info->customers, info->items, info->seconds);
    flow::PlayRecord::chooseLevelNumber(info->level);
    return true;
}

namespace {
// The row of the level in play; a level off the table plays by LevelInfo's defaults.
LevelInfo inPlay() { return find(flow::PlayRecord::selectedLevelNumber).value_or(LevelInfo{}); }
}  // namespace

bool givesChange() { return inPlay().change; }

int patience() { return inPlay().patience; }

}  // namespace LevelTable
