/*
 * Drives three ad formats through the ads SDK for one service object that survives scene changes.
 * InitializeAds passes on the stored consent and starts the SDK; its completion runs startUp,
 * which requests the formats switched on. From then on SDK events keep things going: a closed
 * interstitial or rewarded ad leads to a new load, and a failed load waits in retryLater first.
 * The ad objects are static while counters and callbacks belong to the service, so handlers
 * compare `instance` with their own `this` before using members.
 */
#include "ads/MobAdsNetwork.h"

#include <algorithm>

#include "platform/ads/AdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"

using mm::ads::AdListener;
using mm::ads::AdRequest;

MM_REGISTER(MobAdsNetwork);

namespace {
bool consentStored() {
    auto& store = mm::Settings::store();
    // A missing key counts as no consent, just like a stored value other than 1.
    return store.hasKey("ConsentSet") && store.getInt("ConsentSet") == 1;
}
}  // namespace

void MobAdsNetwork::Awake() {
    if (instance) {  // a second service from a reloaded scene: the first keeps its ads
        mm::Engine::get().destroy(gameObject());
        return;
    }
    // Reached only by the first service; the SDK handlers created later rely on this object
    // outliving the scene that made it.
    mm::Engine::get().dontDestroyOnLoad(gameObject());
    instance = this;
}

void MobAdsNetwork::Start() {
    if (instance && instance->initialized) return;
    if (!PackageName.empty()) mm::log("Package Name IS :" + PackageName);
    else mm::log("Enter a valid package name in inspector view!");
}

void MobAdsNetwork::OnDestroy() {
    // A duplicate destroyed by Awake also passes through here, and must not clear the pointer to
    // the service that stays.
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
    auto& sdk = mm::ads::sdk();
    // Every consent choice ends here, so the adapter follows it at once, not only at the next launch.
    sdk.setMediationConsent(consentStored());
    // Also while a start-up is under way: one SDK start, one set of ads.
    if (initialized || startingUp_) return;
    // Set before the call, so that a completion delivered at once finds it set and startUp has the
    // last word.
    startingUp_ = true;
    sdk.initialize([this, self = gameObject()->weak()] {
        // The completion may arrive after the object is gone. The weak handle is tested before
        // `this` is used, and an object already marked for destruction starts no ads.
        if (auto o = self.lock(); o && !o->destroyPending()) startUp();
    });
}

void MobAdsNetwork::startUp() {
    startingUp_ = false;
    initialized = true;
    if (intersitialUsed) loadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) createAndLoadRewardedAd();
    interstitialCounter = 0;
    mm::ads::sdk().setPauseOnBackground(true);
}

AdRequest MobAdsNetwork::newRequest() const {
    AdRequest request;
    request.addKeyword("game");
    // Consent is read again for every request, so a changed choice applies from the next load; ads
    // already loaded keep the request they were made with.
    if (!consentStored()) request.addExtra("npa", "1");
    // Played by children: every request says so, whatever the consent, and asks for ads fit for all ages.
    request.childDirected = true;
    request.maxContentRating = "G";
    return request;
}

// Handlers hold `this` and do nothing once this service is gone: the ads they hang on are process-wide.

// ---- banner

void MobAdsNetwork::loadBanner() {
    // The view is static and may be left from an earlier service, so it is destroyed before its
    // replacement is created.
    if (bannerView) bannerView->destroy();
    bannerView = mm::ads::sdk().createBanner(BannerID, mm::ads::AdSize::SmartBanner, mm::ads::AdPosition::Top);
    AdListener l;
    l.loaded = [] { mm::log("HandleAdLoaded event received"); };
    // A failed banner is only logged; unlike the other two formats it schedules no retry here.
    l.failedToLoad = [](const std::string& message) {
        mm::log("HandleFailedToReceiveAd event received with message: " + message);
    };
    l.opening = [] { mm::log("HandleAdOpened event received"); };
    l.closed = [] { mm::log("HandleAdClosed event received"); };
    l.leftApplication = [] { mm::log("HandleAdLeftApplication event received"); };
    bannerView->subscribe(std::move(l));
    bannerView->loadAd(newRequest());
}

void MobAdsNetwork::showBanner() {
    if (bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    if (bannerView) bannerView->hide();
}

// ---- interstitial

void MobAdsNetwork::loadInterstitial(int i) {
    if (InterstitialIds.empty()) {
        mm::log("MobAdsNetwork: InterstitialIds is empty; no interstitial is loaded");
        return;
    }
    // An index outside the list moves on to the next id. This can't recurse further, because
    // loadNextInterstitial passes on only indices inside the list.
    if (i < 0 || i >= int(InterstitialIds.size())) {
        loadNextInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = mm::ads::sdk().createInterstitial(InterstitialIds[std::size_t(i)]);
    // Makes any retry still waiting for an earlier load out of date; retryLater compares this
    // number when it wakes.
    ++interstitialRetry_;
    AdListener l;
    l.loaded = [this] {
        // `instance` is static, so this test reads nothing from the object and works even when
        // `this` no longer exists.
        if (instance != this) return;
        interstitialFailures_ = 0;
        mm::log("HandleInterstitialLoaded event received");
    };
    l.failedToLoad = [this](const std::string& message) {
        if (instance == this) onInterstitialFailed(message);
    };
    l.opening = [] { mm::log("HandleInterstitialOpened event received"); };
    l.closed = [this] {
        if (instance == this) onInterstitialClosed();
    };
    l.leftApplication = [] { mm::log("HandleInterstitialLeftApplication event received"); };
    interstitial->subscribe(std::move(l));
    interstitial->loadAd(newRequest());
}

void MobAdsNetwork::loadNextInterstitial() {
    if (InterstitialIds.empty()) return;
    // With three ids the counter goes 0, 1, 2 and back to 0. With a single id it wraps each time
    // and the same id is requested again.
    interstitialCounter += 1;
    if (interstitialCounter < int(InterstitialIds.size())) {
        loadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        loadInterstitial(0);
    }
}

void MobAdsNetwork::onInterstitialFailed(const std::string& message) {
    mm::log("HandleInterstitialFailedToLoad event received with message: " + message);
    interstitial->unsubscribe();
    // Not at once: a device without fill would otherwise ask again every frame.
    startRoutine(retryLater(retryDelay(++interstitialFailures_), true, interstitialRetry_));
}

void MobAdsNetwork::onInterstitialClosed() {
    mm::log("HandleInterstitialClosed event received");
    interstitial->unsubscribe();
    loadNextInterstitial();
}

void MobAdsNetwork::ShowInterstitial() {
    // Without a loaded ad nothing happens and the caller isn't told; a load or retry under way
    // carries on.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

// ---- rewarded

void MobAdsNetwork::createAndLoadRewardedAd() {
    rewardedAd = mm::ads::sdk().createRewarded(RewardedVideoId);
    ++rewardedRetry_;
    AdListener l;
    l.loaded = [this] {
        if (instance != this) return;
        rewardedFailures_ = 0;
        mm::log("RewardedAdLoaded event received");
    };
    l.failedToLoad = [this](const std::string& message) {
        if (instance == this) onRewardedFailedToLoad(message);
    };
    l.opening = [] { mm::log("RewardedAdOpening event received"); };
    l.failedToShow = [this](const std::string& message) {
        if (instance == this) onRewardedFailedToShow(message);
    };
    l.userEarnedReward = [this] {
        // The reward is given on this event and not on closing, so an ad closed before it is
        // earned calls neither action.
        if (instance == this && successAction) successAction();
    };
    l.closed = [this] {
        if (instance == this) onRewardedClosed();
    };
    rewardedAd->subscribe(std::move(l));
    rewardedAd->loadAd(newRequest());
}

void MobAdsNetwork::onRewardedFailedToLoad(const std::string& message) {
    rewardedAd->unsubscribe();
    mm::log("RewardedAdFailedToLoad event received with message: " + message);
    // The current load number goes along, so the retry lapses if another rewarded load starts
    // during the wait.
    startRoutine(retryLater(retryDelay(++rewardedFailures_), false, rewardedRetry_));
}

void MobAdsNetwork::onRewardedFailedToShow(const std::string& message) {
    rewardedAd->unsubscribe();
    if (failAction) failAction();
    createAndLoadRewardedAd();
    mm::log("RewardedAdFailedToShow event received with message: " + message);
}

void MobAdsNetwork::onRewardedClosed() {
    rewardedAd->unsubscribe();
    createAndLoadRewardedAd();
    mm::log("RewardedAdClosed event received");
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    if (!rewardedAd) {
        // Before any rewarded ad exists the caller's Fail runs directly, and the stored actions
        // stay as they were.
        if (Fail) Fail();
        return;
    }
    // Stored before show, because the SDK events that use them may come at any time after it.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd->isLoaded()) {
        rewardedAd->show();
    } else {
        // No new load is started here: the one in progress or its pending retry will supply the
        // next ad.
        if (failAction) failAction();
        mm::log("Rewarded ad is not ready yet");
    }
}

// ---- retries after failed loads

float MobAdsNetwork::retryDelay(int failures) {
    float s = 1;
    // Doubles once per failure after the first: 1 gives 1 second, 4 gives 8, 6 gives 32. The
    // seventh reaches 64, which the min below cuts to 60, and the loop stops there however high
    // the count.
    for (int i = 1; i < failures && s < 60; ++i) s *= 2;
    return std::min(s, 60.f);
}

mm::Routine MobAdsNetwork::retryLater(float seconds, bool interstitialAd, std::uint32_t generation) {
    co_await mm::wait(seconds);
    // A load started meanwhile (a close, say) already took the retry's place.
    if (interstitialAd) {
        // Example: load 5 fails and waits; if a load 6 begins meanwhile, the numbers differ and
        // this retry ends without effect. Otherwise the next id in the list is tried, not the one
        // that failed.
        if (generation == interstitialRetry_) loadNextInterstitial();
    } else if (generation == rewardedRetry_) {
        createAndLoadRewardedAd();
    }
}

// ---- store page

void MobAdsNetwork::RateUs() { mm::Engine::get().platform().openURL("market://details?id=" + PackageName); }

void MobAdsNetwork::reflect(mm::Reflect& r) {
    r.field("BannerID", BannerID);
    r.field("RewardedVideoId", RewardedVideoId);
    r.field("InterstitialIds", InterstitialIds);
    r.field("PackageName", PackageName);
    r.field("bannerUsed", bannerUsed);
    r.field("intersitialUsed", intersitialUsed);
    r.field("rewardedAdUsed", rewardedAdUsed);
    r.field("interstitialCounter", interstitialCounter);
    r.field("initialized", initialized);
    r.method("InitializeAds", [this](const mm::Arg&) { InitializeAds(); });
    r.method("showBanner", [this](const mm::Arg&) { showBanner(); });
    r.method("HideBanner", [this](const mm::Arg&) { HideBanner(); });
    r.method("ShowInterstitial", [this](const mm::Arg&) { ShowInterstitial(); });
    r.method("RateUs", [this](const mm::Arg&) { RateUs(); });
}
