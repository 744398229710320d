// The grown-up check as a grown-up meets it: the task read off its label, the keys found by the digit each one
// shows. Only what is on the screen is used, the way a person reads it; nothing here knows the check's code.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/Sight.h"

namespace mm::autoplay {

// "Tap the numbers: seven, two, five" -> {7, 2, 5}, in the language the game speaks; nullopt when the text is
// not such a task.
std::optional<std::vector<int>> numbersIn(const Sight& sight, std::string_view task);

// The path of a grown-up check shown now ("Canvas/GrownUpCheck", or one on another page), if any.
std::optional<std::string> shownCheck(const Sight& sight);

// Where to tap, in order, to answer the check at `check`: its task read, each number's key found by the digit
// written on it. nullopt when the task can't be read or a key is not there to press.
std::optional<std::vector<Vec2>> answerTaps(const Sight& sight, const std::string& check);

}  // namespace mm::autoplay
