// The grown-up check as a grown-up meets it: the task read off its label, the keys found by the digit each one
// shows. Only what is on the screen is used, the way a person reads it; nothing here knows the check's code.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mm::autoplay {

class Sight;

// "Tap the numbers: seven, two, five" -> {7, 2, 5}; nullopt when the text is not such a task.
std::optional<std::vector<int>> numbersIn(std::string_view task);

// The path of a grown-up check shown now ("Canvas/GrownUpCheck", or one on another page), if any.
std::optional<std::string> shownCheck(const Sight& sight);

// Where to tap, in order, to answer the check at `check`: its "Box/Task" label read, each number's key found
// under "Box/Keys" by its label. nullopt when the task can't be read or a key is not there to press.
std::optional<std::vector<Vec2>> answerTaps(const Sight& sight, const std::string& check);

}  // namespace mm::autoplay
