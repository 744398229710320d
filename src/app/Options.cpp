/*
 * Turns the words of the command line into one of four results: a text to show, a usage error, a
 * settings command or the options of a game run. CLI11 splits the words, but most values arrive as
 * plain strings, so the parsers here can check them and word the message. After the parse, readRun
 * and finishRun check a game run and readSettings a settings command. A failed check throws Usage,
 * which parseCommandLine turns into a UsageError. No file is opened here; the paths are only
 * passed on.
 */
#include "app/Options.h"

#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace mm::app {

// Takes the text only if all of it is one number in the range of int. The second half of the sign
// test keeps "+-5" from passing as -5: its plus stays, and from_chars refuses it.
std::optional<int> parseInt32(std::string_view text) {
    // from_chars refuses a leading '+'; people write it, so take it.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that doesn't fit and still reports success, so
    // "12px" is caught by end, not by ec. A number too big, such as 2147483648, is caught by ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double v = 0;
    // The fixed format takes no exponent: in "1e3" the parse stops at the e, and the text is
    // refused as not fully read. from_chars does accept "inf" and "nan", which is why the result
    // must also be finite.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

// No sign is taken here, unlike in parseInt32: from_chars refuses both "+5" and "-1" for an
// unsigned type, so a negative seed can't wrap round to a huge one.
std::optional<std::uint64_t> parseUint64(std::string_view text) {
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A texture bigger than this is beyond any device we target (and its screenshot a quarter of a gigabyte); a typo
// more likely.
constexpr int kMaxSide = 8192;

std::optional<Vec2> parseSize(std::string_view text) {
    // The first x splits the text: "1200x800" gives 1200 and 800. In "1200x800x2" the second part
    // is "800x2", which parseInt32 refuses.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parseInt32(text.substr(0, x));
    auto h = parseInt32(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return Vec2(float(*w), float(*h));
}

// "LEFT,TOP,RIGHT,BOTTOM" in pixels, each 0 or more.
std::optional<Insets> parseInsets(std::string_view text) {
    std::array<float, 4> v{};
    // Each turn cuts one number off the front: "110,0,110,40" leaves "0,110,40", then "110,40",
    // then "40". The first three need a comma after them, so too few numbers fail on the search.
    // The fourth takes all that is left, so a fifth number fails in parseNumber, which gets
    // "40,5".
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto comma = i + 1 < v.size() ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        auto n = parseNumber(text.substr(0, comma));
        if (!n || *n < 0 || *n > 16384) return std::nullopt;
        v[i] = float(*n);
        // After the last number comma equals text.size(), and substr(comma + 1) would then throw
        // out_of_range.
        text = comma < text.size() ? text.substr(comma + 1) : std::string_view{};
    }
    return Insets{v[0], v[1], v[2], v[3]};
}

// Thrown by the checks below and caught in parseCommandLine, which puts "minimart: " in front, so
// a message starts with the option it is about.
struct Usage {
    std::string message;
};

// The values of a game run's options as given, before they are checked.
struct Given {
    // An empty string means the option was not given. That holds because parseCommandLine refuses
    // an empty value before readRun looks at these.
    std::string dataDir, seed, dt, frames, size, insets, input, logFile, statsFile, level, adsLatency, adsFailRate,
        mistakes, levels, checkout, lang;
    std::vector<std::string> shots;
};

// The later checks here build on earlier results: the insets are measured against run.size, and
// the headless check needs frames, input and autoplayLevels already in place. readRun calls this
// last for that reason.
RunOptions finishRun(const Given& g, RunOptions run) {
    if (!g.seed.empty()) {
        run.seed = parseUint64(g.seed);
        if (!run.seed)
            throw Usage{"--seed: " + mm::quoted(g.seed) + " is not a whole number from 0 to 18446744073709551615"};
    }
    // Without --dt the option stays unset, and that matters: loopConfig then takes 1/60 but fixes
    // the frame time only for a headless run.
    if (!g.dt.empty()) {
        auto v = parseNumber(g.dt);
        // Above a second per frame nothing in the game behaves like the game any more.
        if (!v || *v <= 0 || *v > 1)
            throw Usage{"--dt: " + mm::quoted(g.dt) + " is not a frame time in seconds (more than 0, at most 1)"};
        run.dt = float(*v);
    }
    if (!g.frames.empty()) {
        auto v = parseInt32(g.frames);
        if (!v || *v < 1) throw Usage{"--frames: " + mm::quoted(g.frames) + " is not a frame count of 1 or more"};
        run.frames = *v;
    }
    if (!g.size.empty()) {
        auto v = parseSize(g.size);
        if (!v)
            throw Usage{"--size: " + mm::quoted(g.size) + " is not WIDTHxHEIGHT in pixels, each 1 to " +
                        std::to_string(kMaxSide) + ", e.g. 1200x800"};
        run.size = *v;
    }
    if (!g.insets.empty()) {
        auto v = parseInsets(g.insets);
        // Opposite insets must add up to less than the screen. On 1200x800, "110,0,110,40" takes
        // 220 of the width and 40 of the height and passes; "600,0,600,0" leaves no width and is
        // refused. run.size must therefore hold its final value by now.
        if (!v || v->left + v->right >= run.size.x || v->top + v->bottom >= run.size.y)
            throw Usage{"--insets: " + mm::quoted(g.insets) +
                        " is not LEFT,TOP,RIGHT,BOTTOM in pixels that leave some of the screen, e.g. 110,0,110,40"};
        run.insets = *v;
    }
    for (const auto& s : g.shots) {
        // The first colon splits, so the file name may hold more of them: "2.5:menu.png" has its
        // colon at 3 and gives 2.5 and "menu.png". Without a colon secs is empty, which ends the
        // test below before colon + 1 is worked out from npos.
        const auto colon = s.find(':');
        auto secs = colon == std::string::npos ? std::nullopt : parseNumber(std::string_view(s).substr(0, colon));
        if (!secs || *secs < 0 || colon + 1 >= s.size())
            throw Usage{"--screenshot: " + mm::quoted(s) + " is not SECONDS:FILE, e.g. 2.5:menu.png"};
        run.screenshots.push_back({*secs, s.substr(colon + 1)});
    }
    // The list is put in order of time, whatever the order on the command line. The sort is
    // stable, so shots at the same second keep the order they were given in.
    std::stable_sort(run.screenshots.begin(), run.screenshots.end(),
                     [](auto& a, auto& b) { return a.seconds < b.seconds; });
    // autoplayLevels counts as an end only because readRun has already refused --autoplay-levels
    // without --autoplay.
    if (run.headless && !run.frames && !run.input && !run.autoplayLevels)
        throw Usage{"--headless needs --frames N, --input FILE or --autoplay-levels N to know when to stop"};
    if (run.headless && run.fullscreen) throw Usage{"--fullscreen needs a window; it can't go with --headless"};
    return run;
}

// The checks of a game run's options, their values put where the run takes them.
RunOptions readRun(const Given& g, RunOptions run) {
    // Paths are stored as typed, without a look at the disk; an unreadable script or an unwritable
    // log is reported when runGame gets to it.
    if (!g.dataDir.empty()) run.dataDir = g.dataDir;
    if (!g.input.empty()) run.input = g.input;
    if (!g.logFile.empty()) run.logFile = g.logFile;
    if (!g.statsFile.empty()) run.statsFile = g.statsFile;
    if (!g.level.empty()) {
        auto v = parseInt32(g.level);
        if (!v || *v < 1) throw Usage{"--level: " + mm::quoted(g.level) + " is not a level number (1 or more)"};
        // Written back from the parsed number, so "+3" and "003" both reach the game as "3".
        run.gameOptions["level"] = std::to_string(*v);
    }
    // The key must stay absent when --checkout isn't given: makeAutoplayer lets the player
    // alternate checkouts only then, so a default filled in here would end that.
    if (!g.checkout.empty()) {
        if (g.checkout != "calculator" && g.checkout != "scanner")
            throw Usage{"--checkout: " + mm::quoted(g.checkout) + " is not calculator or scanner"};
        run.gameOptions["checkout"] = g.checkout;
    }
    if (!g.lang.empty()) run.gameOptions["lang"] = g.lang;  // checked against the tables when the scenes are known
    // Parsed only to check the range; gameOptions holds strings and gets the text as typed.
    if (!g.adsLatency.empty()) {
        auto v = parseNumber(g.adsLatency);
        if (!v || *v < 0 || *v > 60)
            throw Usage{"--ads-latency: " + mm::quoted(g.adsLatency) + " is not 0 to 60 seconds"};
        run.gameOptions["ads-latency"] = g.adsLatency;
    }
    if (!g.adsFailRate.empty()) {
        auto v = parseNumber(g.adsFailRate);
        if (!v || *v < 0 || *v > 1)
            throw Usage{"--ads-fail-rate: " + mm::quoted(g.adsFailRate) + " is not a share from 0 to 1"};
        run.gameOptions["ads-fail-rate"] = g.adsFailRate;
    }
    if (!g.mistakes.empty()) {
        auto v = parseNumber(g.mistakes);
        if (!v || *v < 0 || *v > 1)
            throw Usage{"--autoplay-mistakes: " + mm::quoted(g.mistakes) + " is not a chance from 0 to 1"};
        run.autoplayMistakes = *v;
    }
    if (!g.levels.empty()) {
        auto v = parseInt32(g.levels);
        if (!v || *v < 1)
            throw Usage{"--autoplay-levels: " + mm::quoted(g.levels) + " is not a level count of 1 or more"};
        run.autoplayLevels = *v;
    }
    // The test is on the text as given, so even --autoplay-mistakes 0 is refused without
    // --autoplay. With both options present the message names the first.
    if (!run.autoplay && (!g.mistakes.empty() || !g.levels.empty()))
        throw Usage{std::string(!g.mistakes.empty() ? "--autoplay-mistakes" : "--autoplay-levels") +
                    " goes with --autoplay"};
    if (run.autoplay && !g.input.empty()) throw Usage{"--autoplay and --input both play the finger; give one of them"};
    return finishRun(g, std::move(run));
}

// The options of a game run: the values go to `run` as they are, or to `g` to be checked.
std::vector<CLI::Option*> runTable(CLI::App& app, RunOptions& run, Given& g) {
    // CLI11 keeps references to run and g and fills them during the parse, so both must outlive
    // app.parse. New options go above --screenshot: the policy set below through runOpts.back() is
    // meant for the last entry.
    std::vector<CLI::Option*> runOpts = {
        app.add_option("--scene", run.scene, "Scene to start on (default mainmenu)")->option_text("NAME"),
        app.add_option("--data-dir", g.dataDir, "Folder of the settings store (default: the per-user data folder)")
            ->option_text("DIR"),
        app.add_option("--seed", g.seed, "Seed of the random generator (default: from the clock)")->option_text("N"),
        app.add_flag("--headless", run.headless, "Run without a window; needs --frames, --input or --autoplay-levels"),
        app.add_option("--dt", g.dt, "Fixed frame time in seconds (default 1/60 headless, real time in a window)")
            ->option_text("SECONDS"),
        app.add_option("--frames", g.frames, "Stop after N frames")->option_text("N"),
        app.add_option("--size", g.size, "Screen size WIDTHxHEIGHT in pixels, 1 to 8192 a side (default 1200x800)")
            ->option_text("WxH"),
        app.add_option("--insets", g.insets, "Screen edges the device keeps (a notch, round corners), in pixels")
            ->option_text("L,T,R,B"),
        app.add_option("--input", g.input, "Input script to play (at most 1 MB)")->option_text("FILE"),
        app.add_option("--log", g.logFile, "Write the debug log to FILE instead of standard output")
            ->option_text("FILE"),
        app.add_option("--stats", g.statsFile,
                       "Write frame times as the run goes, then the start-up split and peak memory, as JSON")
            ->option_text("FILE"),
        app.add_flag("--offline", run.offline, "Act as if there were no internet connection"),
        app.add_flag("--fullscreen", run.fullscreen, "Open the window full screen"),
        app.add_option("--level", g.level, "Play level N as its button would set it (with --scene shopping)")
            ->option_text("N"),
        app.add_option("--lang", g.lang,
                       "Words in this language for this run (en, de, fr, es, it, pt; default: the "
                       "grown-ups' pick, else the system's)")
            ->option_text("CODE"),
        app.add_option("--checkout", g.checkout,
                       "The checkout of this run: calculator or scanner (default: the one "
                       "last picked on the level selection, else calculator)")
            ->option_text("KIND"),
        app.add_option("--ads-latency", g.adsLatency, "Seconds the offline ads take to load (default 0.5)")
            ->option_text("SECONDS"),
        app.add_option("--ads-fail-rate", g.adsFailRate, "Share of offline ad loads that fail, 0 to 1 (default 0)")
            ->option_text("P"),
        app.add_flag("--autoplay", run.autoplay, "The game plays itself, as a child would, with one finger"),
        app.add_option("--autoplay-mistakes", g.mistakes, "Chance per action of a clumsy finger, 0 to 1 (default 0)")
            ->option_text("P"),
        app.add_option("--autoplay-levels", g.levels, "Stop after N finished levels and print a summary line")
            ->option_text("N"),
        app.add_option("--screenshot", g.shots, "Write a PNG at SECONDS of game time (repeatable)")
            ->option_text("SECONDS:FILE"),
    };
    // Flags report a maximum of 0 values and are left alone. The others are held to one word each,
    // which matters for --screenshot: its vector would otherwise go on taking words.
    for (auto* o : runOpts)
        if (o->get_expected_max() > 0) o->type_size(1)->expected(1);
    // Repeatable, one value each time: a later word is never swallowed as a second file.
    runOpts.back()->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    return runOpts;
}

// The checks of a `settings` command: which action, and its key and value.
SettingsCommand readSettings(SettingsCommand settings, bool dirGiven, const std::string& settingsDir,
                             const std::string& value, bool list, bool get) {
    // An empty settingsDir alone can't tell a missing --data-dir from an empty one, hence the
    // separate dirGiven.
    if (dirGiven && settingsDir.empty()) throw Usage{"--data-dir: the value can't be empty"};
    if (!settingsDir.empty()) settings.dataDir = settingsDir;
    if (list) {
        settings.action = SettingsCommand::Action::List;
    } else if (get) {
        settings.action = SettingsCommand::Action::Get;
    } else {
        // Neither list nor get means set, since the parser has let exactly one of the three
        // through.
        settings.action = SettingsCommand::Action::Set;
        auto v = parseInt32(value);
        if (!v)
            throw Usage{"settings set " + mm::quoted(settings.key) + ": " + mm::quoted(value) +
                        " is not a 32-bit integer (-2147483648 to 2147483647)"};
        settings.value = *v;
    }
    // Only get and set take a key. CLI11's required() asks for the word to be there, but an empty
    // word "" still satisfies it.
    if (settings.key.empty() && settings.action != SettingsCommand::Action::List)
        throw Usage{"settings: KEY can't be empty"};
    return settings;
}

}  // namespace

std::string versionText() {
    // The version and commit macros must be string literals, as they are joined to their
    // neighbours at compile time. An empty commit leaves the bracketed part out.
    std::string v = "minimart " MINIMART_VERSION;
    if (*MINIMART_COMMIT) v += " (commit " MINIMART_COMMIT ")";
    return v;
}

// Takes the arguments without the program name, which runMain has cut off. Bad input comes back as
// a UsageError, and --help and --version as a ShowText; runMain prints either and exits.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CLI::App app{"Minimart, the supermarket game. Without options it opens a window on the main menu.", "minimart"};
    app.set_version_flag("--version", versionText(), "Print the version and exit");
    app.footer(R"(An input script (--input FILE) is a text file, one command a line; # starts a comment line:
  wait SECONDS | frames N             run frames for that much game time, or that many frames
  down X Y | move X Y | up            the pointer, at pixels from the top left (or at an object: down NAME)
  tap NAME | hold NAME SECONDS        press on the object NAME and release
  back                                the back key (Escape)
  dump FILE | screenshot FILE         write the scene as JSON, or a PNG of the last frame
  labels FILE                         write each shown label's text and where its ink lies in its box
  expect-log TEXT                     fail (status 3) unless a log line so far contains TEXT
Exit status: 0 done, 1 could not run, 2 bad command line or script, 3 the script failed while playing, 4 the autoplayer got stuck.
Keys in the window: F11 or Alt+Enter full screen, F3 frame statistics, Escape back.
)");

    RunOptions run;
    Given g;
    std::vector<CLI::Option*> runOpts = runTable(app, run, g);

    SettingsCommand settings;
    // VALUE is kept as text so that readSettings can refuse 2147483648 with a message that states
    // the range.
    std::string settingsDir, value;
    auto* sub = app.add_subcommand("settings", "Read or write the settings store");
    sub->add_option("--data-dir", settingsDir, "Folder of the settings store (default: the per-user data folder)")
        ->option_text("DIR")
        ->type_size(1)
        ->expected(1);
    // Exactly one of list, get and set must follow, so a bare `settings` is a parse error and
    // readSettings can rely on having an action.
    sub->require_subcommand(1, 1);
    auto* list = sub->add_subcommand("list", "Print every key=value, sorted by key");
    auto* get = sub->add_subcommand("get", "Print the value of KEY; exit 1 when absent");
    get->add_option("KEY", settings.key)->required();
    auto* set = sub->add_subcommand("set", "Store VALUE (a 32-bit integer) under KEY");
    // Shares settings.key with get; only one of the two subcommands can be parsed in a run.
    set->add_option("KEY", settings.key)->required();
    set->add_option("VALUE", value)->required();
    // Negative values are ordinary settings: "-1" must reach VALUE, not be read as an option.
    set->positionals_at_end();

    try {
        // This overload of parse takes its words from the back of the vector, so they go in
        // reversed: "--frames 10" is passed as "10", "--frames".
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // Help and version arrive as exceptions too, with exit code 0 and their text in out. Other
        // parse errors give a nonzero code, and what CLI11 wrote to err is dropped for the
        // one-line message below.
        if (app.exit(e, out, err) == 0) return ShowText{out.str()};
        // CLI11 repeats the words it could not place: cut and escaped like any value we quote.
        std::string why = mm::quoted(e.what(), 200);
        // The quotes at both ends come off again, since this is a whole sentence and not a quoted
        // value.
        return UsageError{"minimart: " + why.substr(1, why.size() - 2) + " (see minimart --help)"};
    }

    try {
        if (sub->parsed()) {
            // --data-dir exists twice: before the word settings it belongs to the game run and is
            // refused here, after it to the subcommand.
            for (auto* o : runOpts)
                if (o->count() > 0)
                    throw Usage{o->get_name() + " is an option of a game run; it can't go with `settings`"};
            return readSettings(std::move(settings), sub->count("--data-dir") > 0, settingsDir, value, list->parsed(),
                                get->parsed());
        }
        // Without this check `--seed ""` would look like no seed at all, and the run would quietly
        // take one from the clock. Flags hold no value and are skipped.
        for (auto* o : runOpts)
            if (o->count() > 0 && o->get_expected_max() > 0 && o->as<std::string>().empty())
                throw Usage{o->get_name() + ": the value can't be empty"};
        return readRun(g, std::move(run));
    } catch (const Usage& u) {
        return UsageError{"minimart: " + u.message};
    }
}

}  // namespace mm::app
