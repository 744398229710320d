/*
 * Holds the checkout in force for the process and passes each change on to the scene variants, so
 * the next load of the counter scene opens the matching file. Changes go through use(), which
 * choose() extends by storing the pick. A start-up step makes the first choice from the command
 * line or the store.
 */
#include "flow/Checkout.h"

#include "platform/core/ProcessWide.h"
#include "platform/core/Startup.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"

namespace checkout {

namespace {
Checkout inForce = Checkout::Calculator;
// Resetting through use() puts the scene variant back too, not just inForce.
const mm::OnEngineReset resetInForce{"checkout", [] { use(Checkout::Calculator); }};

constexpr const char* kScene = "cashregister";
}  // namespace

Checkout current() { return inForce; }

void use(Checkout kind) {
    inForce = kind;
    mm::scene_data::chooseVariant(kScene, kind == Checkout::Scanner ? "scanner" : "");
}

void choose(Checkout kind) {
    use(kind);
    mm::Settings::store().setInt(kSettingsKey, int(kind));
}

Checkout stored() {
    // Anything but 1 reads as the calculator: a stored 7 never becomes an enum value out of range.
    return mm::Settings::store().getInt(kSettingsKey, 0) == int(Checkout::Scanner) ? Checkout::Scanner
                                                                                   : Checkout::Calculator;
}

std::string_view name(Checkout kind) { return kind == Checkout::Scanner ? "scanner" : "calculator"; }

std::optional<Checkout> parse(std::string_view word) {
    if (word == "calculator") return Checkout::Calculator;
    if (word == "scanner") return Checkout::Scanner;
    return std::nullopt;
}

namespace {
const bool registered = [] {
    // Before the first scene: --checkout if given, else the player's last pick.
    mm::Startup::addStep("checkout", [](const mm::Startup::Options& options, std::string& error) {
        auto given = options.find("checkout");
        if (given == options.end()) {
            use(stored());
            return true;
        }
        // The match is exact: "Scanner" with a capital fails the step.
        auto kind = parse(given->second);
        if (!kind) {
            error = "--checkout: \"" + given->second + "\" is not calculator or scanner";
            return false;
        }
        use(*kind);
        return true;
    });
    return true;
}();
}  // namespace

}  // namespace checkout
