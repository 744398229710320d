/*
 * Handles the two answers to a rating prompt. Yes passes through the grown-up check to rate(); no,
 * or a failed check, goes straight to closeBox(), where both paths end.
 */
#include "menus/RateUs.h"

#include "menus/GrownUpCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

using namespace mm;

MM_REGISTER(RateUs);

void RateUs::reflect(Reflect& r) {
    r.field("rateUsBox", rateUsBox);
    r.field("nextBtn", nextBtn);
    r.field("rateUsLink", rateUsLink);
    r.field("grownUpCheck", grownUpCheck);
    r.method("BtnYes", [this](const Arg&) { BtnYes(); });
    r.method("BtnNo", [this](const Arg&) { BtnNo(); });
}

void RateUs::BtnYes() {
    afterGrownUpCheck(
        grownUpCheck, [this] { rate(); }, [this] { BtnNo(); });
}

void RateUs::rate() {
    // Set when the store page is opened: nothing here learns whether a rating was then given.
    Settings::store().setInt("rated", 1);
    Engine::get().platform().openURL("market://details?id=" + rateUsLink);
    closeBox();
}

void RateUs::BtnNo() { closeBox(); }

void RateUs::closeBox() {
    if (nextBtn) {
        nextBtn->setActive(true);
        if (auto* b = nextBtn->get<ui::Button>()) b->interactable = true;
    }
    if (rateUsBox) rateUsBox->setActive(false);
}
