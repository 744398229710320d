// Shown words by language: one table per language (<dir>/<code>.json), each text keyed by a stable id, so the
// code and the scene files name what a label says and the table says it. English lies beneath every other table:
// an id a table lacks reads as English (the language test catches that), and an id no table has reads as itself.
//
// A table file:  {"thousands": ".", "pluralZeroIsOne": false, "sameAsEnglish": ["Level"],
//                 "texts": {"page.level": "Level", "start.customers": {"one": "Kunde", "other": "Kunden"}}}
// "sameAsEnglish": the words the language shares with English (for the test that finds English left over).
// A text may hold "{name}" slots filled by the caller; a plural text's "{n}" is its number, formatted.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mm {
class GameObject;
}

namespace mm::texts {

using Slots = std::vector<std::pair<std::string, std::string>>;

// Reads <dir>/en.json and, for another code, <dir>/<code>.json over it. On failure nothing changes and `error`
// says "<file>: <place>: <problem>".
bool load(const std::filesystem::path& dir, const std::string& code, std::string& error);
// English from <dir>, unless a table from that folder is in use already (scene loads call this; a folder with no
// tables is fine, labels then keep the text their scene gives).
void ensureLoaded(const std::filesystem::path& dir);
const std::string& language();  // "en" until a table is loaded
bool has(std::string_view id);

std::string get(std::string_view id, const Slots& slots = {});
// The form for n ("one" or "other" by the language's rule), with "{n}" as number(n).
std::string plural(std::string_view id, long long n, const Slots& slots = {});
// n with the language's thousands separator: 1,250 / 1.250 / 1 250.
std::string number(long long n);
// The slots filled: each "{key}" in text by its value.
std::string fill(std::string text, const Slots& slots);

// Every label under root that names a textId takes that text from the table in use.
void apply(GameObject& root);

}  // namespace mm::texts
