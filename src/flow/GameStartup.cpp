// Before the first scene: the level table is read, and --level N sets the level parameters as that level's
// button would, so the shop floor can be started directly. A shop floor started without --level plays level 1,
// as a child pressing the first level button would.
#include <filesystem>

#include "flow/LevelTable.h"
#include "platform/core/Files.h"
#include "platform/core/Startup.h"
#include "platform/settings/Settings.h"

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
        if (level == options.end() && !shopFloor && !mm::fileExists(file)) return true;
        if (!LevelTable::load(file, error)) return false;
        if (level == options.end()) {
            if (!shopFloor) return true;
            if (!LevelTable::apply(1)) {
                error = file.string() + ": the shop floor needs level 1, and there is none";
                return false;
            }
        } else if (!LevelTable::apply(std::stoi(level->second))) {
            error = "--level " + level->second + ": there are levels 1 to " +
                    std::to_string(LevelTable::levels().size());
            return false;
        }
        // A level button is pressed on the selection, whose first opening opens level 1; without it a win on a
        // fresh store would leave level 2 shut.
        mm::SettingsStore& store = mm::Settings::store();
        if (store.getInt("level", 0) == 0) store.setInt("level", 1);
        return true;
    });
    return true;
}();
}  // namespace
