/*
 * Calls arriving through the AdsSdk interface are first logged as a line of text, then their
 * effect is stored, so a test can check both order and outcome. Start-up callbacks wait in
 * pendingStarts_ until completeStart() posts them. Created ads stay in the public vectors, shared
 * with the caller.
 */
#include "platform/ads/ScriptedAds.h"

namespace mm::ads {

void ScriptedAdsSdk::completeStart() {
    for (auto& done : pendingStarts_) post(std::move(done));
    // Without this a second completeStart() would post the same, moved-from functions again.
    pendingStarts_.clear();
}

std::vector<std::string> ScriptedAdsSdk::interstitialUnits() const {
    std::vector<std::string> out;
    for (auto& i : interstitials) out.push_back(i->adUnitId());
    return out;
}

void ScriptedAdsSdk::initialize(std::function<void()> onComplete) {
    calls.push_back("initialize");
    ++starts;
    // Two calls before completeStart() leave starts at 2 and two callbacks here, posted in that
    // order.
    pendingStarts_.push_back(std::move(onComplete));
}

void ScriptedAdsSdk::setPauseOnBackground(bool pause) {
    calls.push_back(std::string("setPauseOnBackground ") + (pause ? "true" : "false"));
    pauseOnBackground = pause;
}

void ScriptedAdsSdk::setMediationConsent(bool consent) {
    calls.push_back(std::string("setMediationConsent ") + (consent ? "true" : "false"));
    mediationConsent = consent;
}

std::shared_ptr<BannerView> ScriptedAdsSdk::createBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    calls.push_back("createBanner " + adUnitId);
    banners.push_back(std::make_shared<ScriptedBanner>(adUnitId, size, position));
    // The caller and the test hold the same object, so an event raised on banners.back() reaches
    // the caller's banner.
    return banners.back();
}

std::shared_ptr<InterstitialAd> ScriptedAdsSdk::createInterstitial(const std::string& adUnitId) {
    calls.push_back("createInterstitial " + adUnitId);
    interstitials.push_back(std::make_shared<ScriptedInterstitial>(adUnitId));
    return interstitials.back();
}

std::shared_ptr<RewardedAd> ScriptedAdsSdk::createRewarded(const std::string& adUnitId) {
    calls.push_back("createRewarded " + adUnitId);
    rewarded.push_back(std::make_shared<ScriptedRewarded>(adUnitId));
    return rewarded.back();
}

}  // namespace mm::ads
