/*
 * Passes ad requests on to MobAdsNetwork::instance and counts how rewarded ads end. While no
 * service exists, the requests have no effect on ads, and either label may be absent. A rewarded
 * request gives the service two callbacks, which lead back to RewardSuccessfull and RewardFailed;
 * each raises its counter and rewrites its label. The same methods are exposed by name through
 * reflect.
 */
#include "ads/AdsCallingScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

MM_REGISTER(AdsCallingScript);

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    if (successCount) successCount->setText("0");
    if (failCOunt) failCOunt->setText("0");
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    // Without a service neither callback is ever made, so neither counter moves.
    if (!MobAdsNetwork::instance) return;
    // The service may call back after this panel's scene is gone: then nobody counts.
    auto self = gameObject()->weak();
    // Tested before anything reaches through `this`: the weak handle stays valid when the object
    // is gone. An object already marked for destruction counts as gone too.
    auto alive = [self] {
        auto o = self.lock();
        return o && !o->destroyPending();
    };
    MobAdsNetwork::instance->ShowRewardedAd(
        [this, alive] {
            if (alive()) RewardSuccessfull();
        },
        [this, alive] {
            if (alive()) RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    success += 1;
    if (successCount) successCount->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    fails += 1;
    if (failCOunt) failCOunt->setText(std::to_string(fails));
}

void AdsCallingScript::reflect(mm::Reflect& r) {
    // These strings are independent of the C++ names: renaming a member doesn't rename what
    // reflection sees.
    r.field("success", success);
    r.field("fails", fails);
    r.field("successCount", successCount);
    r.field("failCOunt", failCOunt);
    r.method("InitializeAds", [this](const mm::Arg&) { InitializeAds(); });
    r.method("ShowIntersitial", [this](const mm::Arg&) { ShowIntersitial(); });
    r.method("ShowBanner", [this](const mm::Arg&) { ShowBanner(); });
    r.method("HideBanner", [this](const mm::Arg&) { HideBanner(); });
    r.method("ShowRewardedAd", [this](const mm::Arg&) { ShowRewardedAd(); });
    r.method("RewardSuccessfull", [this](const mm::Arg&) { RewardSuccessfull(); });
    r.method("RewardFailed", [this](const mm::Arg&) { RewardFailed(); });
}
