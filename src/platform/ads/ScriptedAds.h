// An ads SDK driven by a test: it records every call made to it and does nothing on its own; the test decides
// when start-up completes and which event each ad raises. Events still go through the queue (AdsSdk.h), so a
// test steps a frame to have them delivered, as with a real SDK.
//
//   mm::ads::ScriptedAdsSdk ads;          // puts itself in with use(), takes itself out when it goes
//   service->InitializeAds();
//   ads.completeStart(); world.frames(1);
//   ads.interstitials.back()->loadFails("No fill"); world.frames(1);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace mm::ads {

// What every scripted ad records; the test calls the event helpers.
template <class Base>
class ScriptedAd : public Base {
public:
    using Base::Base;
    std::vector<AdRequest> requests;  // every loadAd, in order
    bool loaded = false;
    int shows = 0;
    bool destroyed = false;

    void loadAd(const AdRequest& request) override {
        logRequest(this->format(), this->adUnitId(), request);
        requests.push_back(request);
        loaded = false;
    }
    bool isLoaded() const override { return loaded; }
    void show() override { ++shows; }

    void loadSucceeds() {
        loaded = true;
        this->raise(AdEvent::Loaded);
    }
    void loadFails(const std::string& message) { this->raise(AdEvent::FailedToLoad, message); }
    void closes() { this->raise(AdEvent::Closed); }
};

class ScriptedBanner : public ScriptedAd<BannerView> {
public:
    using ScriptedAd::ScriptedAd;
    bool hidden = false;  // a new banner shows itself once loaded
    void show() override {
        ScriptedAd::show();
        hidden = false;
    }
    void hide() override { hidden = true; }
    void destroy() override { destroyed = true; }
    bool visible() const { return loaded && !hidden && !destroyed; }
};

class ScriptedInterstitial : public ScriptedAd<InterstitialAd> {
public:
    using ScriptedAd::ScriptedAd;
    void destroy() override { destroyed = true; }
};

class ScriptedRewarded : public ScriptedAd<RewardedAd> {
public:
    using ScriptedAd::ScriptedAd;
    void earns() { raise(AdEvent::UserEarnedReward); }
    void failsToShow(const std::string& message) { raise(AdEvent::FailedToShow, message); }
};

class ScriptedAdsSdk : public AdsSdk {
public:
    ScriptedAdsSdk() { use(this); }
    ~ScriptedAdsSdk() override {
        if (&sdk() == this) use(nullptr);
    }
    ScriptedAdsSdk(const ScriptedAdsSdk&) = delete;
    ScriptedAdsSdk& operator=(const ScriptedAdsSdk&) = delete;

    // One line per call, e.g. "initialize", "setMediationConsent false", "createInterstitial unit-a".
    std::vector<std::string> calls;
    int starts = 0;
    bool mediationConsent = false;
    bool pauseOnBackground = false;
    std::vector<std::shared_ptr<ScriptedBanner>> banners;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewarded;

    // Queues the completion of every start-up asked so far.
    void completeStart();
    // Ad unit identifiers of the interstitials created, in order.
    std::vector<std::string> interstitialUnits() const;

    void initialize(std::function<void()> onComplete) override;
    void setPauseOnBackground(bool pause) override;
    void setMediationConsent(bool consent) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

private:
    std::vector<std::function<void()>> pendingStarts_;
};

}  // namespace mm::ads
