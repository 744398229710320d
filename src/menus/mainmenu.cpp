/*
 * Runs the title screen: moves the title and the play button in, puts up the privacy notice while
 * no acknowledgement is stored, and starts the ads. Two shared flags steer it.
 * GameManager::Ads_Intialize is true while the ads still need initializing, and Start() or
 * acknowledge(), whichever gets there first, clears it. ExitDialog::exitcheck is off while the
 * grown-ups' corner or its check is up. An active start_Privacy blocks both PlayBtn() and
 * privacyBtn() until acknowledge() hides it.
 */
#include "menus/mainmenu.h"

#include "ads/MobAdsNetwork.h"
#include "flow/GameManager.h"
#include "menus/ExitDialog.h"
#include "menus/GrownUpCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/tween/TweenTable.h"

using namespace mm;

MM_REGISTER(mainmenu);

namespace {
void setMenuButtonsEnabled(bool on) {
    for (const char* name : {"privacybtn", "Play"})
        if (GameObject* o = GameObject::Find(name))
            if (auto* b = o->get<ToolkitButton>()) b->setEnabled(on);
}
}  // namespace

void mainmenu::reflect(Reflect& r) {
    r.field("start_Privacy", start_Privacy);
    r.field("privacyBtnCheck", privacyBtnCheck);
    r.field("grownUpCheck", grownUpCheck);
    r.method("PlayBtn", [this](const Arg&) { PlayBtn(); });
    r.method("privacyBtn", [this](const Arg&) { privacyBtn(); });
    r.method("okBtn", [this](const Arg&) { okBtn(); });
    r.method("PrivacyOk", [this](const Arg&) { PrivacyOk(); });
    r.method("Aajabtnz", [this](const Arg&) { Aajabtnz(); });
}

void mainmenu::Start() {
    // The end of this tween calls Aajabtnz on this object by name, through the method registered
    // in reflect(); a rename there alone would cut off the play button's tween.
    tween::moveTo(GameObject::Find("Title"), {{"x", .18f},
                                              {"y", .53f},
                                              {"delay", .5f},
                                              {"time", 1.5f},
                                              {"easetype", "easeOutElastic"},
                                              {"oncomplete", "Aajabtnz"},
                                              {"oncompletetarget", gameObject()}});
    Engine& engine = Engine::get();
    engine.input().setMultiTouchEnabled(false);
    SettingsStore& store = Settings::store();
    // The notice depends only on the stored key, so it goes up even offline; the return below
    // skips just the ad work.
    if (!store.hasKey(PRIVACY) && start_Privacy) start_Privacy->setActive(true);
    if (!engine.platform().internetReachable()) return;
    if (store.hasKey(PRIVACY)) {
        // Runs once, while the flag is set; later visits only bring back the banner, which
        // PlayBtn() hides on leaving.
        if (GameManager::Ads_Intialize) {
            if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->InitializeAds();
            GameManager::Ads_Intialize = false;
            store.setInt(PRIVACY, 1);
            log("initialize");
        }
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
    } else {
        log("Not initialize");
    }
}

void mainmenu::Aajabtnz() {
    tween::moveTo(GameObject::Find("Play"),
                  {{"x", 0.f}, {"y", -1.88f}, {"delay", .3f}, {"time", 1.5f}, {"easetype", "easeOutElastic"}});
}

void mainmenu::PlayBtn() {
    if (start_Privacy && start_Privacy->activeSelf()) return;
    Engine::get().loadScene("selection");
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
}

// The shield opens the grown-ups' corner, only through the grown-up check; the menu stays as it was while the
// check is up, and after a failed one.
void mainmenu::privacyBtn() {
    if (start_Privacy && start_Privacy->activeSelf()) return;
    // A second tap while the check is up would otherwise start another one.
    if (grownUpCheck && grownUpCheck->asking()) return;
    setMenuButtonsEnabled(false);
    ExitDialog::exitcheck = false;  // the back key must not open the exit dialog over the check or the corner
    afterGrownUpCheck(
        grownUpCheck,
        [this] {
            if (privacyBtnCheck) privacyBtnCheck->setActive(true);
        },
        [this] { okBtn(); });
}

// Undoes what privacyBtn() switched off. It is also the path of a failed check, when the corner
// was never shown.
void mainmenu::okBtn() {
    if (privacyBtnCheck) privacyBtnCheck->setActive(false);
    setMenuButtonsEnabled(true);
    ExitDialog::exitcheck = true;
}

// A child's tap on OK is no grown-up's consent: OK asks for the grown-up check, and only passing it consents to
// personalised ads. Failing or cancelling it still acknowledges the notice, with no consent.
void mainmenu::PrivacyOk() {
    // With the ads already initialized, acknowledge(false) skips its whole ad block and just hides
    // the notice, storing nothing.
    if (!GameManager::Ads_Intialize) {
        acknowledge(false);
        return;
    }
    afterGrownUpCheck(
        grownUpCheck, [this] { acknowledge(true); }, [this] { acknowledge(false); });
}

void mainmenu::acknowledge(bool consent) {
    if (GameManager::Ads_Intialize) {
        SettingsStore& store = Settings::store();
        store.setInt(PRIVACY, 1);
        // Both settings are in the store before InitializeAds() runs, so this answer can already
        // be read there; keep that order.
        store.setInt("ConsentSet", consent ? 1 : 0);
        MobAdsNetwork* ads = MobAdsNetwork::instance;
        if (ads) ads->InitializeAds();
        log("initialize");
        GameManager::Ads_Intialize = false;
        if (ads) ads->showBanner();
    }
    if (start_Privacy) start_Privacy->setActive(false);
}
