/*
 * Adds each frame's time to the day's play total and compares the play since the last break with
 * the chosen interval. When that is reached, the page opens as the modal root and its line is
 * spoken. It closes only after the grown-up check passes, which also records the break that the
 * next interval is measured from.
 */
#include "menus/BreakReminder.h"

#include <string>

#include "flow/GrownUpSettings.h"
#include "flow/Progress.h"
#include "flow/Voice.h"
#include "menus/GrownUpCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

using namespace mm;

MM_REGISTER(BreakReminder);

namespace {
int today() { return Engine::get().platform().localDay(); }
}  // namespace

void BreakReminder::reflect(Reflect& r) {
    r.field("page", page);
    r.field("message", message);
    r.field("grownUpCheck", grownUpCheck);
    r.method("Dismiss", [this](const Arg&) { Dismiss(); });
}

// Game time only: while an ad or the break page itself holds the game, the clock stands still (Engine.h).
void BreakReminder::Update() {
    const int day = today();
    // Counted before the early return below, so the day's total grows even with the reminder off
    // or no page set.
    progress::played(Time::deltaTime(), day);
    const int minutes = grownups::breakMinutes();
    if (minutes <= 0 || !page || page->activeSelf()) return;
    const int played = progress::secondsToday(day);
    // With a 30 minute interval and a last break at 1800 seconds, the page opens once the total
    // reaches 3600, and show gets 60: the day's whole play, not the time since the break.
    if (played - progress::breakSeenAt(day) >= minutes * 60) show(played / 60);
}

// The counted time is saved as the scene's object goes away, so a scene change keeps it.
void BreakReminder::OnDestroy() { progress::savePlayTime(); }

void BreakReminder::show(int minutes) {
    if (message) message->text = mm::texts::plural("break.message", minutes);
    page->setActive(true);
    Engine::get().setModalRoot(page);
    voice::sayPage("break");
    log("Time for a break: " + std::to_string(minutes) + " minutes played today");
}

void BreakReminder::Dismiss() {
    if (!page || !page->activeSelf()) return;
    // A failed check has no callback: the page stays up, still modal, and the button can be
    // pressed again.
    afterGrownUpCheck(
        grownUpCheck,
        [this] {
            progress::breakTaken(today());
            page->setActive(false);
            Engine::get().setModalRoot(nullptr);
        },
        nullptr);
}
