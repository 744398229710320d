// The play state every behaviour of the two play scenes reads.
#pragma once
#include <cstdint>

enum class GameState : std::int32_t { Start = 0, Playing = 1, Pause = 2, Win = 3, ShoppingLose = 4 };
