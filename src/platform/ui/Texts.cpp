/*
 * Keeps one process-wide table of texts by id and turns ids, counts and numbers into display
 * strings. load builds a complete table from English plus an optional second language and swaps it
 * in; the lookups then read whatever table is current. Labels hold copies of their text, so apply
 * has to run again on a tree after the language changes.
 */
#include "platform/ui/Texts.h"

#include <algorithm>
#include <map>

#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessWide.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Text.h"

namespace mm::texts {
namespace {

struct Entry {
    std::string one, other;  // a plain text has only `other`
};

struct Table {
    std::filesystem::path dir;
    std::string code = "en";
    std::string thousands = ",";
    bool zeroIsOne = false;
    // The transparent comparator lets find look up a string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    bool loaded = false;
};

Table& current() {
    static Table t;
    return t;
}
const OnEngineReset resetTable{"texts", [] { current() = Table{}; }};

// Writes into the table as it goes, so after a failure it may be partly filled; load passes local
// tables and drops them in that case.
bool readTable(const std::filesystem::path& file, Table& into, std::string& error) {
    nlohmann::json j;
    if (!scene_data::readJson(file, j, error)) return false;
    const std::string name = file.string();
    auto bad = [&](const std::string& at, const std::string& what) {
        error = name + ": " + at + ": " + what;
        return false;
    };
    if (!j.is_object() || !j.contains("texts") || !j["texts"].is_object())
        return bad("(top)", "expected {\"texts\": {...}}");
    if (j.contains("thousands")) {
        if (!j["thousands"].is_string()) return bad("thousands", "expected a string");
        into.thousands = j["thousands"].get<std::string>();
    }
    if (j.contains("pluralZeroIsOne")) {
        if (!j["pluralZeroIsOne"].is_boolean()) return bad("pluralZeroIsOne", "expected true or false");
        into.zeroIsOne = j["pluralZeroIsOne"].get<bool>();
    }
    for (const auto& [id, v] : j["texts"].items()) {
        Entry e;
        if (v.is_string()) {
            e.other = v.get<std::string>();
        } else if (v.is_object() && v.size() == 2 && v.contains("one") && v.contains("other") && v["one"].is_string() &&
                   v["other"].is_string()) {
            e.one = v["one"].get<std::string>();
            e.other = v["other"].get<std::string>();
        } else {
            return bad("texts." + id, "expected a text, or {\"one\": ..., \"other\": ...}");
        }
        into.entries[id] = std::move(e);
    }
    return true;
}

const Entry* find(std::string_view id) {
    const auto& m = current().entries;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

bool load(const std::filesystem::path& dir, const std::string& code, std::string& error) {
    Table t;
    t.dir = dir;
    t.code = code;
    if (!readTable(dir / "en.json", t, error)) return false;
    if (code != "en") {
        // The language's own number and plural rules, not English's, even where it leaves a rule out.
        t.thousands = ",";
        t.zeroIsOne = false;
        // A separate table, so the language's rules start from the defaults and the English
        // entries already read aren't touched if this file fails.
        Table own;
        if (!readTable(dir / (code + ".json"), own, error)) return false;
        t.thousands = own.thousands;
        t.zeroIsOne = own.zeroIsOne;
        // Overlays English id by id: a text the language lacks stays available in English.
        for (auto& [id, e] : own.entries) t.entries[id] = std::move(e);
    }
    t.loaded = true;
    // Reached only when every needed file was read, so a failed load leaves the previous table in
    // use.
    current() = std::move(t);
    return true;
}

void ensureLoaded(const std::filesystem::path& dir) {
    // A table already loaded from this directory stays, whatever its language; another directory
    // switches back to English.
    if (current().loaded && current().dir == dir) return;
    std::string ignored;
    if (fileExists(dir / "en.json")) load(dir, "en", ignored);
}

const std::string& language() { return current().code; }
bool has(std::string_view id) { return find(id) != nullptr; }

std::string fill(std::string text, const Slots& slots) {
    for (const auto& [key, value] : slots) {
        const std::string mark = "{" + key + "}";
        // The search resumes after the inserted value, so a value that contains its own mark can't
        // loop forever. Slots run in order, though, and a later one does replace its mark inside
        // an earlier value.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string get(std::string_view id, const Slots& slots) {
    const Entry* e = find(id);
    // An unknown id comes back as itself, which makes the gap visible on screen.
    return e ? fill(e->other, slots) : std::string(id);
}

std::string plural(std::string_view id, long long n, const Slots& slots) {
    const Entry* e = find(id);
    if (!e) return std::string(id);
    const bool one = n == 1 || (current().zeroIsOne && n == 0);
    Slots all = slots;
    // Added last, so a caller's own "n" slot wins: its value has replaced every {n} before this
    // one is tried.
    all.emplace_back("n", number(n));
    // A plain text has an empty `one` and uses `other` for a count of 1 as well.
    return fill(one && !e->one.empty() ? e->one : e->other, all);
}

std::string number(long long n) {
    const bool negative = n < 0;
    const auto u = static_cast<unsigned long long>(n);
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest long long,
    // whose signed negation would overflow.
    const std::string digits = std::to_string(negative ? 0ULL - u : u);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before
        // the 2 and the 5, giving 1,234,567 with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += current().thousands;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void apply(GameObject& root) {
    // The has() check keeps a label's existing text when its id is unknown; get alone would
    // overwrite it with the id.
    if (auto* t = root.get<ui::Text>(); t && !t->textId.empty() && has(t->textId)) t->text = get(t->textId);
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (GameObject* c = root.child(i)) apply(*c);
}

}  // namespace mm::texts
