#include "flow/Language.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/Startup.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"

namespace language {

namespace {
Locale inForce{"en", ""};
std::filesystem::path tables;  // the scenes' texts folder, once the run has said where the scenes are
const mm::OnEngineReset resetInForce{"language", [] {
                                         inForce = {"en", ""};
                                         tables.clear();
                                     }};

std::vector<std::function<void()>>& followers() {
    static std::vector<std::function<void()>> all;  // added at start-up, kept through resets
    return all;
}

bool ours(std::string_view code) { return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end(); }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return out;
}
}  // namespace

std::string_view nameOf(std::string_view code) {
    static constexpr std::array<std::string_view, kLanguages.size()> kNames = {"English", "Deutsch",  "Français",
                                                                               "Español", "Italiano", "Português"};
    const auto at = std::find(kLanguages.begin(), kLanguages.end(), code);
    return at == kLanguages.end() ? code : kNames[std::size_t(at - kLanguages.begin())];
}

std::optional<Locale> parse(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));  // the encoding and the modifier say nothing of the words
    const std::size_t cut = name.find_first_of("_-");
    const std::string lang = lower(name.substr(0, cut));
    if (!ours(lang)) return std::nullopt;
    std::string region = cut == std::string_view::npos ? "" : upper(name.substr(cut + 1));
    if (region.size() != 2) region.clear();
    return Locale{lang, region};
}

Locale system() {
    if (const char* list = std::getenv("MINIMART_LANGUAGES")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (auto l = parse(rest.substr(0, comma))) return *l;
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        if (auto l = parse(v)) return *l;
        // A set LC_ALL of another language still means that language, not the next variable's.
        if (std::string_view(v) != "C" && std::string_view(v) != "POSIX" && std::string_view(v).rfind("C.", 0) != 0)
            break;
    }
    return {"en", ""};
}

const Locale& current() { return inForce; }

bool use(const Locale& locale, std::string& error) {
    if (!tables.empty() && !mm::texts::load(tables, locale.language, error)) return false;
    inForce = locale;
    for (auto& follow : followers()) follow();
    return true;
}

void addFollower(std::function<void()> follow) { followers().push_back(std::move(follow)); }

std::string stored() {
    const int i = mm::Settings::store().getInt(kSettingsKey, 0);
    return i >= 1 && i <= int(kLanguages.size()) ? std::string(kLanguages[std::size_t(i - 1)]) : "";
}

bool choose(std::string_view code, std::string& error) {
    if (!ours(code)) {
        error = "no language \"" + std::string(code) + "\"";
        return false;
    }
    // The system's region still says which money a pick of its own language means.
    Locale l{std::string(code), ""};
    if (const Locale sys = system(); sys.language == l.language) l.region = sys.region;
    if (!use(l, error)) return false;
    const auto at = std::find(kLanguages.begin(), kLanguages.end(), code);
    mm::Settings::store().setInt(kSettingsKey, int(at - kLanguages.begin()) + 1);
    // What shows now says it in the new words.
    mm::Engine::get().forEachObject([](mm::GameObject& o) {
        if (!o.parent()) mm::texts::apply(o);
    });
    return true;
}

namespace {
const bool registered = [] {
    // Before the first scene: --lang if given (checked against the tables by the command line), else the pick.
    mm::Startup::addStep("language", [](const mm::Startup::Options& options, std::string& error) {
        auto scenes = options.find("scenes");
        if (scenes == options.end()) return true;
        tables = std::filesystem::path(scenes->second) / "texts";
        // A scenes folder without tables (test fixtures) keeps its labels' own texts.
        if (!mm::fileExists(tables / "en.json")) {
            tables.clear();
            return true;
        }
        auto given = options.find("lang");
        Locale l = system();
        if (given != options.end()) {
            auto asked = parse(given->second);
            l = asked ? *asked : Locale{given->second, ""};
        } else if (const std::string pick = stored(); !pick.empty() && pick != l.language) {
            l = {pick, ""};
        }
        return use(l, error);
    });
    return true;
}();
}  // namespace

}  // namespace language
