// The input script of a scripted run: one command a line, read whole before the first frame so that a
// typo on line 40 is refused before 39 lines of play have run.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mm::app {

enum class ScriptOp {
    Wait,    // seconds
    Frames,  // count
    DownAt,  // at
    MoveAt,  // at
    Up,
    Tap,     // target
    DownOn,  // target
    MoveOn,  // target
    Hold,    // target, seconds
    Back,
    Dump,        // file
    ExpectLog,   // text
    Screenshot,  // file
    GrownUp,     // answer the grown-up check on the screen, as a grown-up reads it
    Targets,     // file
    Labels,      // file
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;        // 1-based, in the script file
    std::string source;  // the line as written, for messages
    double seconds = 0;
    long count = 0;
    Vec2 at{0, 0};       // engine screen space: origin bottom left, y up
    std::string target;  // object name, or a path when it holds '/'
    std::string text;    // expect-log text, or a file
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

struct ScriptParse {
    Script script;
    std::optional<ScriptError> error;  // the first bad line; script is empty then
};

// `screen` is the screen size, for turning script pixels (origin top left, as in a screenshot) into engine
// pixels (origin bottom left) and refusing points off the screen.
ScriptParse parseScript(std::string_view text, Vec2 screen);

// Reads and parses a script file; a file that can't be read is an error on line 0.
ScriptParse loadScript(const std::filesystem::path& file, Vec2 screen);

}  // namespace mm::app
