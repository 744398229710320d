// The debug log: one call for the game, any number of sinks behind it.
// Its lines are part of the game's observable behaviour, so sinks get each line exactly as written.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mm {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
    // A line could not be written (a file sink on a full disk): the run should say so when it ends.
    virtual bool failed() const { return false; }
    // Why, in the system's words ("No space left on device"); "" when nothing failed.
    virtual std::string failure() const { return {}; }
};

// Keeps every line, for tests and for the input script's expect-log.
class CaptureSink : public LogSink {
public:
    void write(std::string_view line) override { lines.emplace_back(line); }
    bool contains(std::string_view text) const;
    std::vector<std::string> lines;
};

namespace Log {
void write(std::string_view line);
void addSink(std::shared_ptr<LogSink> sink);
void removeSink(const std::shared_ptr<LogSink>& sink);
void clearSinks();
// Standard output, or a file; nullptr when the file can't be opened, with the system's reason in `why`.
std::shared_ptr<LogSink> stdoutSink();
std::shared_ptr<LogSink> fileSink(const std::string& path, std::string& why);
}  // namespace Log

// The call game code uses.
inline void log(std::string_view line) { Log::write(line); }

// The program's own messages (a store kept aside, no audio device): never in the game's log, whose lines are the
// game's behaviour. Standard error, as "minimart: LINE", unless sinks are added (tests, `minimart settings`).
namespace Notice {
void write(std::string_view line);
void addSink(std::shared_ptr<LogSink> sink);
void removeSink(const std::shared_ptr<LogSink>& sink);
}  // namespace Notice
inline void notice(std::string_view line) { Notice::write(line); }

// Outside text as a message quotes it: in double quotes, control characters, quotes and backslashes escaped
// (\n, \t, \", \xNN), cut to about `limit` characters with "..." so that one bad input stays one short line.
std::string quoted(std::string_view text, std::size_t limit = 80);
// The same escapes on the whole text, unquoted; each character of `special` gets a backslash too.
std::string escaped(std::string_view text, std::string_view special = {});

}  // namespace mm
