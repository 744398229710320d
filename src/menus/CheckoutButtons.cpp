/*
 * Lets the player pick a checkout and shows which one is picked. A press names the kind as text,
 * which is parsed and handed to checkout::choose; both buttons are then redrawn from
 * checkout::current, just as Start draws them, so the marks follow the current choice and not the
 * press itself.
 */
#include "menus/CheckoutButtons.h"

#include "flow/Checkout.h"
#include "flow/SceneHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(CheckoutButtons);

namespace {
// Writes both the chosen and the dimmed look in full, so the same call also undoes an earlier
// mark. A button without a "Chosen" child or an Image just skips that part.
void mark(GameObject* button, bool chosen) {
    if (!button) return;
    if (GameObject* ring = button->child("Chosen")) ring->setActive(chosen);
    if (auto* image = button->get<ui::Image>()) image->color = chosen ? Color::white() : Color{0.62f, 0.62f, 0.66f, 1};
}
}  // namespace

void CheckoutButtons::reflect(Reflect& r) {
    r.field("calculatorButton", calculatorButton);
    r.field("scannerButton", scannerButton);
    r.method("ChooseCheckout", [this](const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) ChooseCheckout(*s);
        else log("ChooseCheckout on \"" + gameObject()->path() + "\" needs \"calculator\" or \"scanner\"");
    });
}

void CheckoutButtons::Start() { show(); }

void CheckoutButtons::ChooseCheckout(const std::string& kind) {
    auto picked = checkout::parse(kind);
    // An unknown word returns before the sound and the choice, so the current checkout and its
    // marks stay.
    if (!picked) {
        log("ChooseCheckout: \"" + kind + "\" is not calculator or scanner");
        return;
    }
    flow::playSound("btn1sound");
    checkout::choose(*picked);
    log("Checkout " + kind);
    show();
}

void CheckoutButtons::show() {
    const Checkout now = checkout::current();
    mark(calculatorButton, now == Checkout::Calculator);
    mark(scannerButton, now == Checkout::Scanner);
}
