// The `minimart` command line: a run of the game, or `minimart settings ...` on the store.
// Parsing only checks the words; files are opened later, by the run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Platform.h"

namespace mm::app {

struct TimedScreenshot {
    double seconds = 0;  // game time after which the first presented frame is written
    std::filesystem::path file;
};

struct RunOptions {
    std::string scene = "mainmenu";
    std::optional<std::filesystem::path> dataDir;  // unset: the per-user default
    std::optional<std::uint64_t> seed;             // unset: from the clock
    bool headless = false;
    std::optional<float> dt;  // unset: 1/60 headless, real frame time in a window
    std::optional<long> frames;
    Vec2 size{1200, 800};
    Insets insets;  // --insets: what a device with a notch or rounded corners keeps for itself
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> logFile;    // unset: standard output
    std::optional<std::filesystem::path> statsFile;  // --stats: frame and start-up figures as JSON at the end
    bool offline = false;
    bool fullscreen = false;
    std::vector<TimedScreenshot> screenshots;
    // The autoplayer plays in the finger's place: with a chance of slips per action, for so many levels.
    bool autoplay = false;
    double autoplayMistakes = 0;
    std::optional<long> autoplayLevels;
    // The game's own options (level, ads-latency, ads-fail-rate), checked here and read by the game's start-up.
    std::map<std::string, std::string> gameOptions;
};

struct SettingsCommand {
    enum class Action { List, Get, Set };
    Action action = Action::List;
    std::optional<std::filesystem::path> dataDir;
    std::string key;
    int value = 0;
};

// Help or version text was asked for: print it to stdout and exit 0.
struct ShowText {
    std::string text;
};

// Bad command line: print `message` (one line) to stderr and exit 2.
struct UsageError {
    std::string message;
};

using CommandLine = std::variant<RunOptions, SettingsCommand, ShowText, UsageError>;

// "minimart VERSION (commit ...)", as --version prints it.
std::string versionText();

// args excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// Strict parsers shared with the input script; nullopt when the whole text isn't one such value.
std::optional<int> parseInt32(std::string_view text);
std::optional<double> parseNumber(std::string_view text);  // finite decimal number

}  // namespace mm::app
