// The checkout choice on the level selection: two picture buttons, the calculator and the scanner. A press
// picks that checkout for the levels that follow and stores it (flow/Checkout.h); the picked one wears its
// "Chosen" mark and full colour, the other is dimmed. Each button's click is bound in the scene to
// ChooseCheckout with "calculator" or "scanner".
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class CheckoutButtons : public mm::Behaviour {
    MM_BEHAVIOUR(CheckoutButtons)
public:
    mm::GameObject* calculatorButton = nullptr;
    mm::GameObject* scannerButton = nullptr;

    void Start() override;
    void reflect(mm::Reflect& r) override;

    void ChooseCheckout(const std::string& kind);

private:
    void show();
};
