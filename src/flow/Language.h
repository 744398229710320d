// The language the words are in: --lang for a run, else the grown-ups' pick (stored), else the system's, else
// English. The tables themselves are scenes/texts/<code>.json (platform/ui/Texts.h).
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace language {

// Append only: the stored pick is an index into it (1 = en; 0 = follow the system).
inline constexpr std::array<std::string_view, 6> kLanguages = {"en", "de", "fr", "es", "it", "pt"};
inline constexpr const char* kSettingsKey = "Language";
// Each language's own name for itself, as a grown-up looks for it.
std::string_view nameOf(std::string_view code);

struct Locale {
    std::string language;  // "de"
    std::string region;    // "AT", or empty
};
// "de_AT.UTF-8", "de-AT", "fr" -> a locale of one of kLanguages; nullopt for "C", "POSIX", "" or another language.
std::optional<Locale> parse(std::string_view name);
// The browser's list (MINIMART_LANGUAGES, "de-AT,en-US", set by the page), then LC_ALL, LC_MESSAGES, LANG: the
// first of ours; English without a region when none is.
Locale system();

// The locale in force: its language is the table's.
const Locale& current();
// For this run only (--lang); false, with nothing changed, when its table can't be read.
bool use(const Locale& locale, std::string& error);
// The grown-ups' pick: stored, and in force at once; false, with nothing changed, for a code not ours.
bool choose(std::string_view code, std::string& error);
// The stored pick's code, or "" for the system's.
std::string stored();
// Run after each change of the locale in force: what follows the language (the money, the voices) adds itself.
void addFollower(std::function<void()> follow);

}  // namespace language
