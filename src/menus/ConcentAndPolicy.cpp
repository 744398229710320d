/*
 * Asks for the ads choice once and starts the ads only when an answer is stored. Start either
 * opens the consent panel or, with an earlier answer, goes straight to the ads. Accept and Decline
 * both end in choose, which stores 1 or 0, closes the panel and starts the ads; only Accept passes
 * through the grown-up check first.
 */
#include "menus/ConcentAndPolicy.h"

#include "ads/MobAdsNetwork.h"
#include "menus/GrownUpCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"

using namespace mm;

MM_REGISTER(ConcentAndPolicy);

namespace {
void initializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->InitializeAds();
}
void show(GameObject* panel, bool on) {
    if (panel) panel->setActive(on);
}
}  // namespace

void ConcentAndPolicy::reflect(Reflect& r) {
    r.field("consentPanel", consentPanel);
    r.field("privacyPanel", privacyPanel);
    r.field("grownUpCheck", grownUpCheck);
    r.method("Accept", [this](const Arg&) { Accept(); });
    r.method("Decline", [this](const Arg&) { Decline(); });
    r.method("ShowPrivacy", [this](const Arg&) { ShowPrivacy(); });
    r.method("PrivacyOkay", [this](const Arg&) { PrivacyOkay(); });
    r.method("ShowConsent", [this](const Arg&) { ShowConsent(); });
}

void ConcentAndPolicy::Start() {
    // The key's presence is tested, not its value, so a stored decline (0) also counts as answered
    // and the panel doesn't return at each start.
    if (!Settings::store().hasKey("ConsentSet")) {
        show(consentPanel, true);
        return;
    }
    initializeAds();
    show(consentPanel, false);
}

// Only a grown-up consents: a failed or cancelled check counts as a decline.
void ConcentAndPolicy::Accept() {
    // With no check assigned, the second callback runs at once, so consent can't be stored as 1
    // without a passed check.
    afterGrownUpCheck(
        grownUpCheck, [this] { choose(1); }, [this] { choose(0); });
}

// Ads still come after a decline, as non-personalised ones.
void ConcentAndPolicy::Decline() { choose(0); }

void ConcentAndPolicy::choose(int consent) {
    // Stored before the ads are initialised, so the new answer is already in the store when that
    // call runs.
    Settings::store().setInt("ConsentSet", consent);
    show(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() { show(privacyPanel, true); }
void ConcentAndPolicy::PrivacyOkay() { show(privacyPanel, false); }
void ConcentAndPolicy::ShowConsent() { show(consentPanel, true); }
