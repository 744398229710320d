// Explicit accept or decline of personalised ads, and the privacy policy beside it.
#pragma once
#include "platform/core/Behaviour.h"

class GrownUpCheck;

class ConcentAndPolicy : public mm::Behaviour {
    MM_BEHAVIOUR(ConcentAndPolicy)
public:
    mm::GameObject* consentPanel = nullptr;  // the accept and decline buttons
    mm::GameObject* privacyPanel = nullptr;  // the privacy policy
    GrownUpCheck* grownUpCheck = nullptr;    // stands before Accept

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();
    // Opens the consent panel again, so a choice once made can be changed (the corner's "Ad choices").
    void ShowConsent();

    void Start() override;
    void reflect(mm::Reflect& r) override;

private:
    void choose(int consent);
};
