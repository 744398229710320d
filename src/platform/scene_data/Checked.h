// Scene files, and JSON data files read by their rules: parsed with duplicate keys refused (nlohmann keeps the
// last one silently) and limits on size, nesting and length; their values read with checks. A problem is a thrown
// Problem naming its place in the file, caught by whoever reads the file.
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace mm::scene_data::checked {

using nlohmann::json;

struct Problem {
    std::string at;  // JSON path, e.g. objects[12].components[1].size
    std::string what;
    // The file holding the bad data, once known; empty: the scene file itself.
    std::optional<std::string> file;
};

class Place;
[[noreturn]] void fail(const Place& at, std::string what);

// Problems raised while reading records of `file` are blamed on it, unless an inner part already said where.
template <class F>
void blame(const std::string& file, F&& f) {
    try {
        f();
    } catch (Problem& p) {
        if (!p.file) p.file = file;
        throw;
    }
}

// Limits far above what a real scene needs, so a damaged or hostile file can't exhaust the stack or memory.
constexpr std::size_t kMaxFileBytes = 4 << 20;
constexpr std::size_t kMaxDepth = 32;  // nesting of JSON arrays and objects
constexpr std::size_t kMaxArrayLength = 10000;
constexpr std::size_t kMaxObjects = 10000;  // built in one load, prefab instances included

// A value as a message quotes it: about 40 characters, however deep or long the value.
std::string shown(const json& v);
std::string inQuotes(std::string_view s);
// A key from the file as a message shows it: as it is, or quoted when odd.
std::string keyText(std::string_view key);
// A JSON path one key further.
std::string member(std::string_view at, std::string_view key);
std::string withCommas(std::size_t n);

// Where a value is in the file, e.g. objects[12].components[1].size, put into words only when a message needs
// it: a load reads thousands of values and fails at most once. A Place points at the one it extends, so it is
// passed down, never kept.
class Place {
public:
    Place(const std::string& path) : text_(path) {}
    Place(const char* path) : text_(path) {}
    // "at.name", the name as it is: a key or field name the loader itself knows.
    Place field(std::string_view name) const { return {this, name, Kind::Field}; }
    // A key from the file, as member() shows it.
    Place key(std::string_view k) const { return {this, k, Kind::Key}; }
    Place operator[](std::size_t i) const {
        Place p{this, {}, Kind::Index};
        p.index_ = i;
        return p;
    }
    std::string str() const {
        switch (kind_) {
            case Kind::Field: return parent_->str() + "." + std::string(text_);
            case Kind::Key: return member(parent_->str(), text_);
            case Kind::Index: return parent_->str() + "[" + std::to_string(index_) + "]";
            case Kind::Text: break;
        }
        return std::string(text_);
    }

private:
    enum class Kind { Text, Field, Key, Index };
    Place(const Place* parent, std::string_view text, Kind kind) : parent_(parent), text_(text), kind_(kind) {}
    const Place* parent_ = nullptr;
    std::string_view text_;
    Kind kind_ = Kind::Text;
    std::size_t index_ = 0;
};

// Reads a whole file, though never more than one byte past the limit, which parse() then refuses: a file that
// never ends (a device, say) can't hang the load.
bool readText(const std::filesystem::path& file, std::string& text);
// The document, within the limits and with no key twice in one object.
json parse(std::string_view text);

// ---- plain values, each checked where it is
std::string gotten(const json& v);  // ", got <the value, shortened>"
double number(const json& v, const Place& at);
float toFloat(const json& v, const Place& at);
int toInt(const json& v, const Place& at);
bool toBool(const json& v, const Place& at);
const std::string& toString(const json& v, const Place& at);
Vec3 toVec(const json& v, const Place& at, std::size_t minSize, std::size_t maxSize, float missingZ);
Vec2 toVec2(const json& v, const Place& at);
Color toColor(const json& v, const Place& at);
const json& objectAt(const json& v, const Place& at, std::string_view what);

template <class T, class Convert>
std::vector<T> toList(const json& v, const Place& at, Convert convert) {
    if (!v.is_array()) fail(at, "expected an array" + gotten(v));
    std::vector<T> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(convert(v[i], at[i]));
    return out;
}

// Refuses a key not in `keys`, and gives the values of those the record has in the order of `keys` (nullptr for
// one it lacks): one pass over the record, not a search for every key.
template <std::size_t N>
std::array<const json*, N> keysOf(const json& record, const Place& at, const std::string_view (&keys)[N],
                                  std::string_view what) {
    std::array<const json*, N> found{};
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& k = it.key();
        std::size_t i = 0;
        while (i < N && keys[i] != k) ++i;
        if (i == N) fail(at.key(k), "unknown key " + inQuotes(k) + " in " + std::string(what));
        found[i] = &*it;
    }
    return found;
}

}  // namespace mm::scene_data::checked
