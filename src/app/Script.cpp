/*
 * Turns the text of an input script into a list of commands for the run to play, or into one
 * error. loadScript reads the file and hands its text to parseScript, which cuts it into lines and
 * gives those with content to parseLine. The helpers below parseLine's level throw a LineError,
 * and parseScript catches it and adds the line number. Only the form of a line is checked here:
 * whether a named object exists is found out when the command is played. The screen size is needed
 * already while parsing, because points are checked against it and turned into the engine's
 * coordinates.
 */
#include "app/Script.h"

#include <cstdio>
#include <fstream>

#include "app/Options.h"
#include "platform/core/Log.h"

namespace mm::app {

namespace {

constexpr std::string_view kBlank = " \t";

// The result is a view into the argument's characters, so it lives no longer than they do. Once a
// first non-blank is found, the search from the end must find one too, so only the all-blank case
// needs its own exit.
std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(kBlank);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        const auto e = s.find_first_of(kBlank);
        out.push_back(s.substr(0, e));
        s = e == std::string_view::npos ? std::string_view{} : s.substr(e);
    }
    return out;
}

// Carries no line number: the code that throws it sees a single line, and parseScript knows which
// one it was.
struct LineError {
    std::string message;
};

// A day of game time: far past any test, and a run that has an end (1e20 seconds would not).
constexpr double kMaxSeconds = 86400;
// Scripts are typed by people; a bigger file is something else (a device, a log) given by mistake.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Both limits are inclusive: 0 and 86400 pass, 86400.5 does not. parseNumber lets only finite
// values through, so the comparisons never meet a NaN.
double seconds(std::string_view cmd, std::string_view word) {
    auto v = parseNumber(word);
    if (!v || *v < 0)
        throw LineError{std::string(cmd) + ": " + mm::quoted(word) + " is not a number of seconds (0 or more)"};
    if (*v > kMaxSeconds)
        throw LineError{std::string(cmd) + ": " + mm::quoted(word) + " is more than a day (86400 seconds), the limit"};
    return *v;
}

void noArguments(std::string_view cmd, std::string_view rest) {
    if (!rest.empty()) throw LineError{std::string(cmd) + " takes nothing after it (got " + mm::quoted(rest) + ")"};
}

std::string needRest(std::string_view cmd, std::string_view rest, std::string_view what) {
    if (rest.empty()) throw LineError{std::string(cmd) + " needs " + std::string(what)};
    return std::string(rest);
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Two numbers are a point; anything else names an object (objects called "5" exist: notes, digits).
bool point(std::string_view cmd, std::string_view rest, Vec2 screen, Vec2& out) {
    auto w = words(rest);
    // "5" is one word and "Shelf 5" has a word that is no number, so both fall through as names.
    // "5 7" is taken as a point, even if an object has that name.
    if (w.size() != 2) return false;
    auto x = parseNumber(w[0]), y = parseNumber(w[1]);
    if (!x || !y) return false;
    // The edges count as on the screen: with 1200x800, the point 1200 800 is accepted.
    if (*x < 0 || *y < 0 || *x > screen.x || *y > screen.y)
        throw LineError{std::string(cmd) + ": the point " + number(*x) + " " + number(*y) + " is off the " +
                        std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " screen"};
    // On a screen 800 high, a script y of 100 becomes 700.
    out = {float(*x), screen.y - float(*y)};  // the script counts from the top, the engine from the bottom
    return true;
}

ScriptCommand parseLine(std::string_view line, Vec2 screen) {
    ScriptCommand c;
    const auto body = trim(line);
    const auto sp = body.find_first_of(kBlank);
    const std::string_view cmd = body.substr(0, sp);
    const std::string_view rest = sp == std::string_view::npos ? std::string_view{} : trim(body.substr(sp));

    if (cmd == "wait") {
        c.op = ScriptOp::Wait;
        auto w = words(rest);
        if (w.size() != 1) throw LineError{"wait needs one number of seconds, e.g. wait 1.5"};
        c.seconds = seconds(cmd, w[0]);
    } else if (cmd == "frames") {
        c.op = ScriptOp::Frames;
        auto w = words(rest);
        auto n = w.size() == 1 ? parseInt32(w[0]) : std::nullopt;
        if (!n || *n < 1) throw LineError{"frames needs one whole number of frames, 1 or more, e.g. frames 10"};
        c.count = *n;
    } else if (cmd == "down" || cmd == "move") {
        const bool down = cmd == "down";
        const std::string what = std::string("a point X Y (pixels from the top left) or an object name");
        // Called for its check alone. Without it a bare "down" would fail point() and pass as an
        // object with an empty name.
        needRest(cmd, rest, what);
        if (point(cmd, rest, screen, c.at)) {
            c.op = down ? ScriptOp::DownAt : ScriptOp::MoveAt;
        } else {
            c.op = down ? ScriptOp::DownOn : ScriptOp::MoveOn;
            c.target = rest;
        }
    } else if (cmd == "up") {
        c.op = ScriptOp::Up;
        noArguments(cmd, rest);
    } else if (cmd == "back") {
        c.op = ScriptOp::Back;
        noArguments(cmd, rest);
    } else if (cmd == "tap") {
        c.op = ScriptOp::Tap;
        c.target = needRest(cmd, rest, "an object name or path");
    } else if (cmd == "hold") {
        c.op = ScriptOp::Hold;
        // Splitting at the last blank lets the name hold blanks: "hold Big Trolley 1.5" gives the
        // target "Big Trolley" and 1.5 seconds. As rest is already trimmed, neither side can be
        // empty.
        const auto last = rest.find_last_of(kBlank);
        if (last == std::string_view::npos) throw LineError{"hold needs an object and seconds, e.g. hold Trolley 1.5"};
        c.target = trim(rest.substr(0, last));
        c.seconds = seconds(cmd, rest.substr(last + 1));
    } else if (cmd == "dump") {
        c.op = ScriptOp::Dump;
        c.text = needRest(cmd, rest, "a FILE to write the scene to");
    } else if (cmd == "screenshot") {
        c.op = ScriptOp::Screenshot;
        c.text = needRest(cmd, rest, "a FILE to write the PNG to");
    } else if (cmd == "grown-up") {
        c.op = ScriptOp::GrownUp;
        noArguments(cmd, rest);
    } else if (cmd == "targets") {
        c.op = ScriptOp::Targets;
        c.text = needRest(cmd, rest, "a FILE to write what takes a finger to");
    } else if (cmd == "labels") {
        c.op = ScriptOp::Labels;
        c.text = needRest(cmd, rest, "a FILE to write the shown labels and their ink to");
    } else if (cmd == "expect-log") {
        c.op = ScriptOp::ExpectLog;
        // Blanks inside the text are kept, but those at its ends are already trimmed off, so they
        // can't be part of what is looked for.
        c.text = needRest(cmd, rest, "the TEXT a log line must contain");
    } else {
        throw LineError{"unknown command " + mm::quoted(cmd) +
                        " (commands: wait, frames, down, move, up, tap, hold, grown-up, back, dump, targets, labels, "
                        "expect-log, screenshot)"};
    }
    return c;
}

}  // namespace

ScriptParse parseScript(std::string_view text, Vec2 screen) {
    ScriptParse out;
    int number = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto body = trim(line);
        // A '#' opens a comment only as the first non-blank of a line; further on it belongs to
        // the argument, so "tap A # x" looks for an object called "A # x".
        if (body.empty() || body.front() == '#') continue;
        try {
            ScriptCommand c = parseLine(body, screen);
            c.line = number;
            c.source = body;
            out.script.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // One bad line voids the script: the commands parsed before it are dropped, and the
            // caller gets the first error alone.
            out.script.commands.clear();
            out.error = ScriptError{number, e.message};
            return out;
        }
    }
    return out;
}

ScriptParse loadScript(const std::filesystem::path& file, Vec2 screen) {
    // A folder opens as an empty stream here, which would be a script with nothing to do.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return {{}, ScriptError{0, "the input script " + file.string() + " is a folder, not a file"}};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, ScriptError{0, "can't read the input script " + file.string()}};
    // One byte past the limit tells a file too big, and a device that never ends stops there too.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer ends the read early and sets the stream's fail state, so the
    // byte count, not the stream, tells how much text there is.
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxScriptBytes)
        return {
            {},
            ScriptError{0, "the input script " + file.string() + " is larger than 1 MB (1,048,576 bytes), the limit"}};
    return parseScript(text, screen);
}

}  // namespace mm::app
