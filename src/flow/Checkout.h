// Which checkout the counter scene "cashregister" brings: the calculator (the game as it always played) or the
// barcode scanner, for children who can't add prices yet. Both are the scene "cashregister"; the choice picks
// its file (scenes/cashregister.json or scenes/cashregister_scanner.json) through the scene variants.
//
// The player picks on the level selection; the pick is kept under the settings key "Checkout" (0 calculator,
// 1 scanner) and read when the game starts. A run's --checkout forces one for that run without storing it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class Checkout { Calculator = 0, Scanner = 1 };

namespace checkout {

inline constexpr const char* kSettingsKey = "Checkout";

// In force for the next load of "cashregister".
Checkout current();
// The player's pick: in force at once, and stored for the next start.
void choose(Checkout kind);
// In force for this process only (--checkout, tests).
void use(Checkout kind);
// The stored pick (calculator when none, or when the stored value is not one of ours).
Checkout stored();

// "calculator" / "scanner".
std::string_view name(Checkout kind);
std::optional<Checkout> parse(std::string_view word);

}  // namespace checkout
