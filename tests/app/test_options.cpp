// The command line: what a run or `settings` is told, and the one-line message for each mistake.
#include <gtest/gtest.h>
#include <array>

#include "app/Options.h"

namespace mm::app {
namespace {

using Args = std::vector<std::string>;

// Parses arguments that a test expects to be a game run. ADD_FAILURE records a failure without
// stopping, so a refused command line logs its own message first, then "not a run", and the caller
// goes on with default options.
RunOptions run(const Args& args) {
    auto cl = parseCommandLine(args);
    if (auto* bad = std::get_if<UsageError>(&cl)) ADD_FAILURE() << bad->message;
    if (auto* r = std::get_if<RunOptions>(&cl)) return *r;
    ADD_FAILURE() << "not a run";
    return {};
}

// The message of a refused command line. Whatever else the parser returns, be it a run, a help
// text or a settings command, gives "(accepted)", which lacks the "minimart: " prefix and so can't
// match an expected message.
std::string refused(const Args& args) {
    auto cl = parseCommandLine(args);
    if (auto* bad = std::get_if<UsageError>(&cl)) return bad->message;
    return "(accepted)";
}

TEST(CommandLine, NoOptionsOpenTheMainMenuInAWindow) {
    auto r = run({});
    EXPECT_EQ(r.scene, "mainmenu");
    EXPECT_FALSE(r.headless);
    // Options without a default stay unset rather than zero, so a missing --seed can be told from
    // --seed 0.
    EXPECT_FALSE(r.dataDir || r.seed || r.dt || r.frames || r.input || r.logFile);
    EXPECT_EQ(r.size, Vec2(1200, 800));
    EXPECT_FALSE(r.offline || r.fullscreen);
    EXPECT_TRUE(r.screenshots.empty());
}

TEST(CommandLine, EveryRunOptionIsRead) {
    // The seed is 2^64 - 1, the largest value the option takes; a parser that went through a
    // signed 64-bit number or a double would fail here. The later screenshot is given first, so
    // the checks below depend on the sorting.
    auto r = run({"--scene",      "shopping",     "--data-dir",   "/tmp/d",      "--seed",     "18446744073709551615",
                  "--headless",   "--dt",         "0.02",         "--frames",    "300",        "--size",
                  "640x480",      "--input",      "play.txt",     "--log",       "run.log",    "--offline",
                  "--screenshot", "2.5:late.png", "--screenshot", "0:first.png", "--checkout", "scanner"});
    EXPECT_EQ(r.scene, "shopping");
    EXPECT_EQ(r.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(r.seed, 18446744073709551615ull);
    EXPECT_TRUE(r.headless);
    EXPECT_FLOAT_EQ(*r.dt, 0.02f);
    EXPECT_EQ(r.frames, 300);
    EXPECT_EQ(r.size, Vec2(640, 480));
    EXPECT_EQ(r.input, std::filesystem::path("play.txt"));
    EXPECT_EQ(r.logFile, std::filesystem::path("run.log"));
    EXPECT_TRUE(r.offline);
    // --checkout lands in gameOptions under its name without the dashes; at() throws if the key is
    // missing, which fails the test.
    EXPECT_EQ(r.gameOptions.at("checkout"), "scanner");
    // Taken in time order, whatever the order on the command line.
    ASSERT_EQ(r.screenshots.size(), 2u);
    EXPECT_EQ(r.screenshots[0].file, "first.png");
    EXPECT_DOUBLE_EQ(r.screenshots[1].seconds, 2.5);
    EXPECT_EQ(r.screenshots[1].file, "late.png");
}

TEST(CommandLine, AutoplayStopsItselfAfterItsLevels) {
    // A headless run must know when to stop. --autoplay-levels 10 is enough for that, so no
    // --frames is given and frames stays unset.
    auto r = run({"--headless", "--autoplay", "--autoplay-mistakes", "0.3", "--autoplay-levels", "10"});
    EXPECT_TRUE(r.autoplay);
    EXPECT_DOUBLE_EQ(r.autoplayMistakes, 0.3);
    EXPECT_EQ(r.autoplayLevels, 10);
    EXPECT_FALSE(r.frames);
    auto window = run({"--autoplay"});
    EXPECT_TRUE(window.autoplay && !window.headless);
    EXPECT_DOUBLE_EQ(window.autoplayMistakes, 0);
    EXPECT_FALSE(window.autoplayLevels);
}

TEST(CommandLine, WindowOptionsAndEqualsForm) {
    auto r = run({"--fullscreen", "--size=1920x1080", "--seed=7", "--insets", "110,0,96.5,40"});
    EXPECT_TRUE(r.fullscreen);
    EXPECT_EQ(r.size, Vec2(1920, 1080));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. Exact comparison works because 110, 0, 96.5 and 40 all have an exact float form.
    EXPECT_EQ((std::array{r.insets.left, r.insets.top, r.insets.right, r.insets.bottom}),
              (std::array{110.f, 0.f, 96.5f, 40.f}));
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(run({"--headless", "--input", "s.txt"}).input, std::filesystem::path("s.txt"));
}

// Builds the expected --size message around the value as typed. It neither cuts nor escapes, so it
// fits only short values without control characters.
std::string kSizeHelp(const std::string& v) {
    return "minimart: --size: \"" + v + "\" is not WIDTHxHEIGHT in pixels, each 1 to 8192, e.g. 1200x800";
}

TEST(CommandLine, MistakesGetOneClearMessage) {
    // Pairs a command line with its whole message, so a change of wording must be made here too.
    // Several rows sit just past a limit: width 8193 is one over 8192, width 0 is one under 1, and
    // insets of 600 on the left and right use up all 1200 pixels of the default width. --autoplay
    // alone doesn't satisfy --headless, since it names no number of levels to stop after.
    const std::pair<Args, std::string> cases[] = {
        {{"--headless"},
         "minimart: --headless needs --frames N, --input FILE or --autoplay-levels N to know when to stop"},
        {{"--headless", "--autoplay"},
         "minimart: --headless needs --frames N, --input FILE or --autoplay-levels N to know when to stop"},
        {{"--autoplay-mistakes", "0.2"}, "minimart: --autoplay-mistakes goes with --autoplay"},
        {{"--autoplay-levels", "3"}, "minimart: --autoplay-levels goes with --autoplay"},
        {{"--autoplay", "--autoplay-mistakes", "1.5"},
         "minimart: --autoplay-mistakes: \"1.5\" is not a chance from 0 to 1"},
        {{"--autoplay", "--autoplay-levels", "0"},
         "minimart: --autoplay-levels: \"0\" is not a level count of 1 or more"},
        {{"--autoplay", "--input", "s.txt"}, "minimart: --autoplay and --input both play the finger; give one of them"},
        {{"--headless", "--frames", "5", "--fullscreen"},
         "minimart: --fullscreen needs a window; it can't go with --headless"},
        {{"--seed", "-1"}, "minimart: --seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "12x"}, "minimart: --seed: \"12x\" is not a whole number from 0 to 18446744073709551615"},
        {{"--dt", "0"}, "minimart: --dt: \"0\" is not a frame time in seconds (more than 0, at most 1)"},
        {{"--dt", "fast"}, "minimart: --dt: \"fast\" is not a frame time in seconds (more than 0, at most 1)"},
        {{"--frames", "0"}, "minimart: --frames: \"0\" is not a frame count of 1 or more"},
        {{"--size", "1200"}, kSizeHelp("1200")},
        {{"--size", "0x800"}, kSizeHelp("0x800")},
        {{"--size", "12x8x1"}, kSizeHelp("12x8x1")},
        {{"--insets", "10,0,10"},
         "minimart: --insets: \"10,0,10\" is not LEFT,TOP,RIGHT,BOTTOM in pixels that leave some of the screen, e.g. "
         "110,0,110,40"},
        {{"--insets", "10,0,10,0,5"},
         "minimart: --insets: \"10,0,10,0,5\" is not LEFT,TOP,RIGHT,BOTTOM in pixels that leave some of the screen, "
         "e.g. 110,0,110,40"},
        {{"--insets", "-1,0,0,0"},
         "minimart: --insets: \"-1,0,0,0\" is not LEFT,TOP,RIGHT,BOTTOM in pixels that leave some of the screen, e.g. "
         "110,0,110,40"},
        {{"--insets", "600,0,600,0"},
         "minimart: --insets: \"600,0,600,0\" is not LEFT,TOP,RIGHT,BOTTOM in pixels that leave some of the screen, "
         "e.g. 110,0,110,40"},
        {{"--screenshot", "shot.png"}, "minimart: --screenshot: \"shot.png\" is not SECONDS:FILE, e.g. 2.5:menu.png"},
        {{"--screenshot", "2:"}, "minimart: --screenshot: \"2:\" is not SECONDS:FILE, e.g. 2.5:menu.png"},
        {{"--screenshot", "-1:a.png"}, "minimart: --screenshot: \"-1:a.png\" is not SECONDS:FILE, e.g. 2.5:menu.png"},
        {{"--scene", ""}, "minimart: --scene: the value can't be empty"},
        {{"--log", ""}, "minimart: --log: the value can't be empty"},
        {{"--checkout", "till"}, "minimart: --checkout: \"till\" is not calculator or scanner"},
        {{"--size", "8193x800"}, kSizeHelp("8193x800")},
        {{"--size", "16384x16384"}, kSizeHelp("16384x16384")},
        // A value is quoted with its control characters escaped, so nothing reaches the terminal as a command.
        {{"--checkout", "\x1b[2Jtill\n"}, "minimart: --checkout: \"\\x1b[2Jtill\\n\" is not calculator or scanner"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.front());
        EXPECT_EQ(refused(args), message);
    }
}

// However long the value, the message is one short line: the value is cut at 80 characters.
TEST(CommandLine, LongValuesAreCutInTheirMessage) {
    const std::string huge(100000, '7');
    // Takes the long text through different places: an option's value, the value of a misspelt
    // option, a stray word, and a settings key and value together.
    for (const Args& args : {Args{"--level", huge}, Args{"--size", huge}, Args{"--sceen", huge}, Args{huge},
                             Args{"settings", "set", huge, huge}}) {
        const std::string m = refused(args);
        // The settings message quotes both key and value, so the limit has room for two cut pieces
        // of 80 characters plus the wording. The failure text is cut as well, to keep a failing
        // test from printing 100000 characters.
        EXPECT_LT(m.size(), 320u) << m.substr(0, 400);
        EXPECT_NE(m.find("..."), std::string::npos) << m.substr(0, 400);
    }
}

TEST(CommandLine, UnknownOrIncompleteOptionsAreRefusedByName) {
    for (const Args& args : {Args{"--sceen", "x"}, Args{"--frames"}, Args{"stray"}, Args{"--offline=maybe"}}) {
        SCOPED_TRACE(args.front());
        const std::string m = refused(args);
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(m.rfind("minimart: ", 0), 0u) << m;
        EXPECT_NE(m.find("(see minimart --help)"), std::string::npos) << m;
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;  // one line
    }
    EXPECT_NE(refused({"--sceen", "x"}).find("--sceen"), std::string::npos);
}

TEST(CommandLine, HelpIsTextNotAnError) {
    auto cl = parseCommandLine({"--help"});
    auto* text = std::get_if<ShowText>(&cl);
    ASSERT_TRUE(text);
    for (const char* opt : {"--scene", "--data-dir", "--seed", "--headless", "--dt", "--frames", "--size", "--input",
                            "--log", "--offline", "--fullscreen", "--screenshot", "--autoplay", "--autoplay-mistakes",
                            "--autoplay-levels", "settings"})
        EXPECT_NE(text->text.find(opt), std::string::npos) << opt;
}

// The counterpart of run() for `settings` command lines: a failure is recorded and the caller goes
// on with a default command.
SettingsCommand settings(const Args& args) {
    auto cl = parseCommandLine(args);
    if (auto* bad = std::get_if<UsageError>(&cl)) ADD_FAILURE() << bad->message;
    if (auto* s = std::get_if<SettingsCommand>(&cl)) return *s;
    ADD_FAILURE() << "not a settings command";
    return {};
}

TEST(SettingsCommandLine, ListGetSet) {
    // For settings, --data-dir stands between that word and the action; left out, as in the get
    // below, it stays unset.
    auto l = settings({"settings", "--data-dir", "/tmp/d", "list"});
    EXPECT_EQ(l.action, SettingsCommand::Action::List);
    EXPECT_EQ(l.dataDir, std::filesystem::path("/tmp/d"));
    auto g = settings({"settings", "get", "sound"});
    EXPECT_EQ(g.action, SettingsCommand::Action::Get);
    EXPECT_EQ(g.key, "sound");
    EXPECT_FALSE(g.dataDir);
    auto s = settings({"settings", "--data-dir", "/tmp/d", "set", "level", "2147483647"});
    EXPECT_EQ(s.action, SettingsCommand::Action::Set);
    EXPECT_EQ(s.key, "level");
    EXPECT_EQ(s.value, 2147483647);
    EXPECT_EQ(settings({"settings", "set", "volume", "-2147483648"}).value, -2147483648);
    // A leading plus is allowed. std::from_chars doesn't take one, so a parser built on it has to
    // skip the sign itself.
    EXPECT_EQ(settings({"settings", "set", "volume", "+5"}).value, 5);
}

TEST(SettingsCommandLine, ValuesMustBe32BitIntegers) {
    // The first two are one past either end of the range. "0x10" and "5 " begin with valid digits,
    // so the parser must check that it used up the whole text.
    for (const char* v : {"2147483648", "-2147483649", "1.5", "ten", "", "0x10", "5 "}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(refused({"settings", "set", "level", v}),
                  std::string("minimart: settings set \"level\": \"") + v +
                      "\" is not a 32-bit integer (-2147483648 to 2147483647)");
    }
}

TEST(SettingsCommandLine, MistakesAreRefused) {
    EXPECT_EQ(refused({"--headless", "settings", "list"}),
              "minimart: --headless is an option of a game run; it can't go with `settings`");
    // In turn: no action, get without a key, set without a value, an unknown action, and a word
    // too many.
    for (const Args& args : {Args{"settings"}, Args{"settings", "get"}, Args{"settings", "set", "k"},
                             Args{"settings", "remove", "k"}, Args{"settings", "list", "extra"}}) {
        SCOPED_TRACE(args.size());
        EXPECT_EQ(refused(args).rfind("minimart: ", 0), 0u) << refused(args);
    }
}

}  // namespace
}  // namespace mm::app
