// The levels of the game, in one file (scenes/levels.json) that the level buttons and --level both read.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LevelInfo {
    int level = 0;        // counted from 1
    int customers = 1;    // characterInScene
    int items = 2;        // NoOfitemsToDragInScene: base length of a shopping list
    int seconds = 120;    // playingTimeInScene
    int unlockAt = 1;     // unlockMeAt: open once "level" reaches this
    bool change = false;  // the customer pays with bigger notes and the child gives the change back
    int patience = 60;    // seconds each customer waits at the counter; optional in the file
};

namespace LevelTable {
// Reads the table; false with one message naming the file and the entry when it is malformed.
bool load(const std::filesystem::path& file, std::string& error);
// The table's file in a scenes folder.
std::filesystem::path fileIn(const std::filesystem::path& scenesDir);
const std::vector<LevelInfo>& levels();
std::optional<LevelInfo> find(int level);
// Sets the level parameters as pressing that level's button would.
bool apply(int level);
// The level in play (selectedLevelNumber) is one where the child gives change.
bool givesChange();
// How long each customer of the level in play (selectedLevelNumber) waits at the counter; 60 s off the table.
int patience();
}  // namespace LevelTable
