// The input script parser: what each line becomes, and the message a bad line is refused with.
#include <gtest/gtest.h>

#include "app/Script.h"

namespace mm::app {
namespace {

// The screen that points are checked and flipped against unless a test names its own. Its height
// turns script pixels into engine pixels (y becomes 800 - y). Points on the edges, such as 1200 0
// and 0 800, are still accepted.
const Vec2 kScreen{1200, 800};

// One accepted line and the command it must become. A row gives its values in field order and may
// stop early; the fields left out keep their defaults, so the test also checks that a command
// leaves its unused fields at zero or empty.
struct GoodLine {
    const char* line;
    ScriptOp op;
    double seconds = 0;
    long count = 0;
    // In engine pixels, so already flipped: "move 10.5 20.25" gives 800 - 20.25 = 779.75.
    Vec2 at{0, 0};
    const char* target = "";
    // What follows dump, screenshot, targets or expect-log, kept whole with its inner blanks and
    // any #; object names go in target.
    const char* text = "";
};

TEST(ScriptParse, EachCommandReadsItsArguments) {
    // Two numbers after down or move make a point, and anything else shown here is an object name,
    // blanks included. hold takes its last word as the seconds and the rest as the name, so "hold
    // Big Button 2" holds Big Button for 2 seconds.
    const GoodLine cases[] = {
        {"wait 1.5", ScriptOp::Wait, 1.5},
        {"wait 0", ScriptOp::Wait, 0},
        {"wait 86400", ScriptOp::Wait, 86400},  // a day, the limit
        {"frames 12", ScriptOp::Frames, 0, 12},
        // Script pixels count from the top left; the engine's from the bottom left.
        {"down 100 50", ScriptOp::DownAt, 0, 0, {100, 750}},
        {"move 0 800", ScriptOp::MoveAt, 0, 0, {0, 0}},
        {"down 1200 0", ScriptOp::DownAt, 0, 0, {1200, 800}},
        {"move 10.5 20.25", ScriptOp::MoveAt, 0, 0, {10.5f, 779.75f}},
        {"up", ScriptOp::Up},
        {"back", ScriptOp::Back},
        {"tap PlayButton", ScriptOp::Tap, 0, 0, {}, "PlayButton"},
        {"tap Canvas/Menu/Play Button", ScriptOp::Tap, 0, 0, {}, "Canvas/Menu/Play Button"},
        // One number is a name: notes and digits are objects called "5".
        {"tap 5", ScriptOp::Tap, 0, 0, {}, "5"},
        {"down 5", ScriptOp::DownOn, 0, 0, {}, "5"},
        {"move Trolley", ScriptOp::MoveOn, 0, 0, {}, "Trolley"},
        {"down Shelf A", ScriptOp::DownOn, 0, 0, {}, "Shelf A"},
        {"hold Big Button 2", ScriptOp::Hold, 2, 0, {}, "Big Button"},
        {"dump out/state.json", ScriptOp::Dump, 0, 0, {}, "", "out/state.json"},
        {"screenshot shot one.png", ScriptOp::Screenshot, 0, 0, {}, "", "shot one.png"},
        {"targets page 1.json", ScriptOp::Targets, 0, 0, {}, "", "page 1.json"},
        {"expect-log Level 1 started: # of items 3",
         ScriptOp::ExpectLog,
         0,
         0,
         {},
         "",
         "Level 1 started: # of items 3"},
        {"\t  wait   2  ", ScriptOp::Wait, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = parseScript(c.line, kScreen);
        ASSERT_FALSE(p.error) << p.error->message;
        ASSERT_EQ(p.script.commands.size(), 1u);
        const auto& cmd = p.script.commands[0];
        EXPECT_EQ(cmd.op, c.op);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.count, c.count);
        EXPECT_FLOAT_EQ(cmd.at.x, c.at.x);
        EXPECT_FLOAT_EQ(cmd.at.y, c.at.y);
        EXPECT_EQ(cmd.target, c.target);
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_EQ(cmd.line, 1);
    }
}

struct BadLine {
    const char* line;
    // Only the start of the message, so a row can leave out the long list of commands, as "Wait 1"
    // does.
    const char* message;
};

TEST(ScriptParse, BadLinesAreRefusedWithTheProblem) {
    // The limits are checked from the far side: 86400.5 is refused where 86400 is accepted above.
    // The twenty-digit wait is still read as a number and so gets the limit message, while 1e9 is
    // refused as no number at all. Commands are case-sensitive, so Wait is unknown.
    const BadLine cases[] = {
        {"wiat 1",
         "unknown command \"wiat\" (commands: wait, frames, down, move, up, tap, hold, grown-up, back, "
         "dump, targets, labels, expect-log, screenshot)"},
        {"grown-up now", "grown-up takes nothing after it (got \"now\")"},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait needs one number of seconds, e.g. wait 1.5"},
        {"wait 1 2", "wait needs one number of seconds, e.g. wait 1.5"},
        {"wait abc", "wait: \"abc\" is not a number of seconds (0 or more)"},
        {"wait -1", "wait: \"-1\" is not a number of seconds (0 or more)"},
        {"wait 1s", "wait: \"1s\" is not a number of seconds (0 or more)"},
        {"wait nan", "wait: \"nan\" is not a number of seconds (0 or more)"},
        {"wait 86400.5", "wait: \"86400.5\" is more than a day (86400 seconds), the limit"},
        {"wait 99999999999999999999", "wait: \"99999999999999999999\" is more than a day (86400 seconds), the limit"},
        {"hold Trolley 1e9", "hold: \"1e9\" is not a number of seconds (0 or more)"},
        {"hold Trolley 100000", "hold: \"100000\" is more than a day (86400 seconds), the limit"},
        {"frames 0", "frames needs one whole number of frames, 1 or more, e.g. frames 10"},
        {"frames 2.5", "frames needs one whole number of frames, 1 or more, e.g. frames 10"},
        {"frames 99999999999", "frames needs one whole number of frames, 1 or more, e.g. frames 10"},
        {"down", "down needs a point X Y (pixels from the top left) or an object name"},
        {"down 1300 10", "down: the point 1300 10 is off the 1200x800 screen"},
        {"move 10 -1", "move: the point 10 -1 is off the 1200x800 screen"},
        {"up now", "up takes nothing after it (got \"now\")"},
        {"back 2", "back takes nothing after it (got \"2\")"},
        {"tap", "tap needs an object name or path"},
        {"hold Trolley", "hold needs an object and seconds, e.g. hold Trolley 1.5"},
        {"hold Trolley long", "hold: \"long\" is not a number of seconds (0 or more)"},
        {"dump", "dump needs a FILE to write the scene to"},
        {"screenshot", "screenshot needs a FILE to write the PNG to"},
        {"targets", "targets needs a FILE to write what takes a finger to"},
        {"expect-log", "expect-log needs the TEXT a log line must contain"},
        // Input is quoted escaped and short, whatever it holds.
        {"wa\x01\x02it 1", "unknown command \"wa\\x01\\x02it\" (commands:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = parseScript(c.line, kScreen);
        ASSERT_TRUE(p.error);
        EXPECT_EQ(p.error->line, 1);
        EXPECT_EQ(p.error->message.rfind(c.message, 0), 0u) << "got: " << p.error->message;
        EXPECT_TRUE(p.script.commands.empty());
    }
}

TEST(ScriptParse, AHugeBadWordIsQuotedShort) {
    // The word is built with a length because a literal would end at its first zero byte. A zero
    // byte is quoted as the four characters \x00, so 80 of them would take 320; the cut has to
    // count the characters written, not the bytes read.
    auto p = parseScript(std::string(5000, '\0') + " 1", kScreen);
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->message.rfind("unknown command \"\\x00\\x00", 0), 0u) << p.error->message;
    EXPECT_NE(p.error->message.find("...\" (commands:"), std::string::npos) << p.error->message;
    EXPECT_LT(p.error->message.size(), 250u);
    // A cut waits for the end of a character, which is at most three bytes on, not for the end of a run of
    // stray continuation bytes.
    p = parseScript(std::string(100, 'w') + std::string(5000, '\xbf') + " 1", kScreen);
    ASSERT_TRUE(p.error);
    EXPECT_LT(p.error->message.size(), 250u);
}

TEST(ScriptParse, CommentsAndBlankLinesKeepTheLineNumbers) {
    const char* text =
        "# start on the menu\r\n"
        "\n"
        "   \t\n"
        "tap Play\r\n"
        "  # a comment after blanks\n"
        "wait 0.5\n"
        "expect-log Level started";  // no newline at the end
    auto p = parseScript(text, kScreen);
    ASSERT_FALSE(p.error) << p.error->message;
    ASSERT_EQ(p.script.commands.size(), 3u);
    EXPECT_EQ(p.script.commands[0].line, 4);
    EXPECT_EQ(p.script.commands[0].target, "Play");  // the CR of a Windows line end is not part of the name
    EXPECT_EQ(p.script.commands[1].line, 6);
    EXPECT_EQ(p.script.commands[2].line, 7);
    // source keeps the line as text beside its parsed parts, which lets a later message quote it,
    // as in "s.txt:2: tap Nobody: ...".
    EXPECT_EQ(p.script.commands[2].source, "expect-log Level started");
}

TEST(ScriptParse, TheFirstBadLineIsReportedAndNothingIsKept) {
    auto p = parseScript("tap Play\nwait 1\n\nfrmaes 3\nwait x\n", kScreen);
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->line, 4);
    EXPECT_TRUE(p.script.commands.empty());
}

TEST(ScriptParse, PointsAreCheckedAgainstTheScreenOfTheRun) {
    EXPECT_TRUE(parseScript("down 1000 700", {1200, 800}).script.commands.size() == 1);
    auto small = parseScript("down 1000 700", {640, 480});
    ASSERT_TRUE(small.error);
    EXPECT_EQ(small.error->message, "down: the point 1000 700 is off the 640x480 screen");
    auto p = parseScript("down 0 100", {640, 480});
    ASSERT_FALSE(p.error);
    // 480 - 100: the flip uses the height passed in, not a fixed one.
    EXPECT_FLOAT_EQ(p.script.commands[0].at.y, 380);
}

// A script is read to 1 MB and no further: an endless device stops there too.
TEST(ScriptParse, AFileOverOneMegabyteIsRefusedUnread) {
    // These devices have no end, so the loader has to stop by counting what it reads. The size
    // error also comes before any complaint about the bytes.
    for (const char* file : {"/dev/zero", "/dev/urandom"}) {
        auto p = loadScript(file, kScreen);
        ASSERT_TRUE(p.error) << file;
        EXPECT_EQ(p.error->line, 0);
        EXPECT_EQ(p.error->message,
                  std::string("the input script ") + file + " is larger than 1 MB (1,048,576 bytes), the limit");
    }
}

TEST(ScriptParse, AMissingFileIsAnErrorOnLineZero) {
    auto p = loadScript("/nonexistent/script.txt", kScreen);
    ASSERT_TRUE(p.error);
    EXPECT_EQ(p.error->line, 0);
    EXPECT_EQ(p.error->message, "can't read the input script /nonexistent/script.txt");
}

}  // namespace
}  // namespace mm::app
