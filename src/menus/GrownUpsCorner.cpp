/*
 * Shows the stored settings as labels and changes them one press at a time. Each setting's handler
 * reads the current value, stores the next one through the module that owns it, and calls refresh,
 * which reads everything back; no setting is kept in this class. Resetting progress takes a longer
 * path: the grown-up check opens a confirmation panel, and only its yes clears anything.
 */
#include "menus/GrownUpsCorner.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "flow/Checkout.h"
#include "flow/GrownUpSettings.h"
#include "flow/Language.h"
#include "flow/LevelTable.h"
#include "flow/Money.h"
#include "flow/Progress.h"
#include "menus/GrownUpCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

using namespace mm;

MM_REGISTER(GrownUpsCorner);

namespace {
void setText(ui::Text* label, const std::string& text) {
    // Any label may be left unassigned in the scene; it is then skipped.
    if (label) label->text = text;
}
std::string percent(int p) { return std::to_string(p) + "%"; }
}  // namespace

void GrownUpsCorner::reflect(Reflect& r) {
    r.field("musicText", musicText);
    r.field("effectsText", effectsText);
    r.field("relaxedText", relaxedText);
    r.field("breakText", breakText);
    r.field("checkoutText", checkoutText);
    r.field("languageText", languageText);
    r.field("moneyText", moneyText);
    r.field("progressText", progressText);
    r.field("confirmPanel", confirmPanel);
    r.field("grownUpCheck", grownUpCheck);
    r.method("MusicDown", [this](const Arg&) { MusicDown(); });
    r.method("MusicUp", [this](const Arg&) { MusicUp(); });
    r.method("EffectsDown", [this](const Arg&) { EffectsDown(); });
    r.method("EffectsUp", [this](const Arg&) { EffectsUp(); });
    r.method("ToggleRelaxed", [this](const Arg&) { ToggleRelaxed(); });
    r.method("NextBreak", [this](const Arg&) { NextBreak(); });
    r.method("NextCheckout", [this](const Arg&) { NextCheckout(); });
    r.method("NextLanguage", [this](const Arg&) { NextLanguage(); });
    r.method("NextMoney", [this](const Arg&) { NextMoney(); });
    r.method("StartAgain", [this](const Arg&) { StartAgain(); });
    r.method("ConfirmStartAgain", [this](const Arg&) { ConfirmStartAgain(); });
    r.method("CancelStartAgain", [this](const Arg&) { CancelStartAgain(); });
}

void GrownUpsCorner::OnEnable() {
    // A confirmation left open when the corner was closed must not be waiting when it is shown
    // again.
    if (confirmPanel) confirmPanel->setActive(false);
    refresh();
}

// Rewrites every label, not just the changed one, because a new language alters the words of
// nearly all of them.
void GrownUpsCorner::refresh() {
    setText(musicText, percent(grownups::musicVolume()));
    setText(effectsText, percent(grownups::effectsVolume()));
    using mm::texts::get;
    setText(relaxedText, get(grownups::relaxed() ? "corner.on" : "corner.off"));
    const int minutes = grownups::breakMinutes();
    // 0 minutes means the reminder is off, so it gets a word of its own instead of a plural form.
    setText(breakText, minutes == 0 ? get("corner.off") : mm::texts::plural("corner.minutes", minutes));
    setText(checkoutText, get(checkout::current() == Checkout::Scanner ? "corner.scanner" : "corner.calculator"));
    setText(languageText,
            get("corner.language", {{"name", std::string(language::nameOf(language::current().language))}}));
    const Currency pick = money::current();
    setText(moneyText, get("corner.money", {{"sign", std::string(money::sign(pick))}, {"name", money::name(pick)}}));
    // The report needs the number of levels in the table and the device's local day, the same day
    // that play time is counted under.
    setText(progressText, progress::report(int(LevelTable::levels().size()), Engine::get().platform().localDay()));
}

// The flag picks the volume: true for music, false for effects.
void GrownUpsCorner::MusicDown() { stepVolume(true, -grownups::kVolumeStep); }
void GrownUpsCorner::MusicUp() { stepVolume(true, grownups::kVolumeStep); }
void GrownUpsCorner::EffectsDown() { stepVolume(false, -grownups::kVolumeStep); }
void GrownUpsCorner::EffectsUp() { stepVolume(false, grownups::kVolumeStep); }

// The setters clamp to 0..100.
void GrownUpsCorner::stepVolume(bool music, int step) {
    // The step is added to the stored value and the label is read back afterwards, so pressing up
    // at 100 still shows 100%.
    if (music) grownups::setMusicVolume(grownups::musicVolume() + step);
    else grownups::setEffectsVolume(grownups::effectsVolume() + step);
    refresh();
}

void GrownUpsCorner::ToggleRelaxed() {
    grownups::setRelaxed(!grownups::relaxed());
    refresh();
}

void GrownUpsCorner::NextBreak() {
    const auto& choices = grownups::kBreakChoices;
    // Finds the stored interval among the choices and moves one on. From the last choice it wraps
    // to the first, and so does a stored value that isn't in the list. The end test must come
    // first, since stepping past the end is not allowed.
    const auto at = std::find(std::begin(choices), std::end(choices), grownups::breakMinutes());
    const bool last = at == std::end(choices) || std::next(at) == std::end(choices);
    const auto next = last ? std::begin(choices) : std::next(at);
    grownups::setBreakMinutes(*next);
    refresh();
}

void GrownUpsCorner::NextCheckout() {
    // A plain two-way switch: whatever is not the scanner becomes the scanner.
    checkout::choose(checkout::current() == Checkout::Scanner ? Checkout::Calculator : Checkout::Scanner);
    refresh();
}

void GrownUpsCorner::NextLanguage() {
    const auto& all = language::kLanguages;
    // The same wrap as for the break choices: the last language, or one not in the list, leads to
    // the first.
    const auto at = std::find(all.begin(), all.end(), language::current().language);
    const auto next = at == all.end() || std::next(at) == all.end() ? all.begin() : std::next(at);
    std::string why;
    // The change can be refused. The reason is then only logged, and the refresh below shows the
    // language really in force, not the one attempted.
    if (!language::choose(*next, why)) log("Language not changed: " + why);
    refresh();
}

void GrownUpsCorner::NextMoney() {
    const auto& all = money::kCurrencies;
    const auto at = std::find(all.begin(), all.end(), money::current());
    // Wraps like the language, with one lookup per press; the list must not be empty, as front()
    // is read when there is no next entry.
    money::choose(at == all.end() || std::next(at) == all.end() ? all.front() : *std::next(at));
    log("Money chosen: " + std::string(money::code(money::current())));
    refresh();
}

// The corner was opened through the check; losing every level's stars asks again, and then once more.
void GrownUpsCorner::StartAgain() {
    // A failed or cancelled check has no callback here, so the corner simply stays as it was.
    afterGrownUpCheck(
        grownUpCheck,
        [this] {
            if (confirmPanel) confirmPanel->setActive(true);
        },
        nullptr);
}

void GrownUpsCorner::ConfirmStartAgain() {
    // Acts only while the confirmation is open, so this method can't reset anything unless the
    // panel was shown first.
    if (!confirmPanel || !confirmPanel->activeSelf()) return;
    progress::startAgain();
    log("Progress reset: start again");
    // Closed after the reset, which also makes a repeated yes do nothing; the refresh then shows
    // the emptied progress.
    confirmPanel->setActive(false);
    refresh();
}

void GrownUpsCorner::CancelStartAgain() {
    if (confirmPanel) confirmPanel->setActive(false);
}
