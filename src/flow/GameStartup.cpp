// Before the first scene: the level table is read, and --level N sets the level parameters as that level's
// button would, so the shop floor can be started directly. A shop floor started without --level plays level 1,
// as a child pressing the first level button would.
#include <filesystem>

#include "flow/LevelTable.h"
#include "platform/core/Startup.h"

namespace {
const bool registered = [] {
    mm::Startup::addStep("levels", [](const mm::Startup::Options& options, std::string& error) {
        auto scenes = options.find("scenes");
        if (scenes == options.end()) return true;
        const auto file = LevelTable::fileIn(scenes->second);
        auto level = options.find("level");
        auto scene = options.find("scene");
        const bool shopFloor = scene != options.end() && scene->second == "shopping";
        // A scenes folder without levels (test fixtures) is fine until a level is asked for.
        if (level == options.end() && !shopFloor && !std::filesystem::exists(file)) return true;
        if (!LevelTable::load(file, error)) return false;
        if (level == options.end()) {
            if (shopFloor && !LevelTable::apply(1)) error = file.string() + ": the shop floor needs level 1, and there is none";
            return error.empty();
        }
        const int n = std::stoi(level->second);
        if (!LevelTable::apply(n)) {
            error = "--level " + level->second + ": there are levels 1 to " + std::to_string(LevelTable::levels().size());
            return false;
        }
        return true;
    });
    return true;
}();
}  // namespace
