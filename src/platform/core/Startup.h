// Start-up steps the game adds to a run: they see the game's own command-line options (by name, as text) and
// the folder the scenes come from, and run once before the first scene loads.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace mm::Startup {

// "scenes" holds the scenes folder; the other keys are the options given, e.g. "level" -> "3".
using Options = std::map<std::string, std::string>;
// A step returns false with a one-line message to stop the run before it starts.
using Step = std::function<bool(const Options& options, std::string& error)>;

void addStep(const std::string& name, Step step);
bool run(const Options& options, std::string& error);

}  // namespace mm::Startup
