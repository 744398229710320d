/*
 * Measures how long a button is held and reports the outcome through one of two callbacks. ask
 * stores them and opens the check, a press starts the hold, Update adds up the time and fills the
 * ring, and decide closes the check. The listeners, Update and Cancel all test asking_, so one ask
 * gets one decision.
 */
#include "menus/GrownUpCheck.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(GrownUpCheck);

void GrownUpCheck::reflect(Reflect& r) {
    r.field("holdButton", holdButton);
    r.field("ring", ring);
    r.field("holdSeconds", holdSeconds);
    r.method("Cancel", [this](const Arg&) { Cancel(); });
}

void GrownUpCheck::Awake() {
    if (!holdButton) return;
    holdButton->addPressListener([this] {
        if (!asking_) return;
        holding_ = true;
        held_ = 0;
    });
    // Also comes when the check hides under a held finger; by then it is decided and asking_ is false.
    holdButton->addReleaseListener([this] {
        if (asking_ && holding_) decide(false);
    });
}

void GrownUpCheck::ask(std::function<void()> passed, std::function<void()> failed) {
    passed_ = std::move(passed);
    failed_ = std::move(failed);
    asking_ = true;
    holding_ = false;
    held_ = 0;
    if (ring) ring->fillAmount = 0;
    gameObject()->setActive(true);
}

void GrownUpCheck::Update() {
    if (!asking_ || !holding_) return;
    // Only time over the button counts: sliding off pauses the ring, letting go anywhere fails.
    if (holdButton && holdButton->pointerOver()) held_ += Time::deltaTime();
    // Held for 1.5 of 3 seconds, the ring is half full. The floor of 0.01 avoids a division by
    // zero when holdSeconds is 0.
    if (ring) ring->fillAmount = std::clamp(held_ / std::max(holdSeconds, 0.01f), 0.f, 1.f);
    if (held_ >= holdSeconds) decide(true);
}

void GrownUpCheck::Cancel() {
    if (asking_) decide(false);
}

void GrownUpCheck::decide(bool passed) {
    // Cleared before the object hides, because hiding can release the held button, and its
    // listener would then decide a second time, as a failure.
    asking_ = false;
    holding_ = false;
    gameObject()->setActive(false);
    // Moved out, and both members emptied, before the call: the callback may call ask again, and
    // clearing afterwards would wipe the new pair.
    auto next = std::move(passed ? passed_ : failed_);
    passed_ = nullptr;
    failed_ = nullptr;
    if (next) next();
}

void afterGrownUpCheck(GrownUpCheck* check, std::function<void()> action, std::function<void()> otherwise) {
    if (check) check->ask(std::move(action), std::move(otherwise));
    else if (otherwise) otherwise();
}
