// The ad service: one per process, it outlives scene loads. Starts the ads SDK with the stored consent, loads one
// banner at start-up and keeps one interstitial and one rewarded ad loaded. The menus call it through `instance`.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/BuildSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ProcessWide.h"

namespace mm::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdRequest;
}  // namespace mm::ads

class MobAdsNetwork : public mm::Behaviour {
    MM_BEHAVIOUR(MobAdsNetwork)
public:
    static inline MobAdsNetwork* instance = nullptr;
    // The current ad of each format, shared by all uses; none until start-up.
    static inline std::shared_ptr<mm::ads::BannerView> bannerView;
    static inline std::shared_ptr<mm::ads::InterstitialAd> interstitial;
    static inline std::shared_ptr<mm::ads::RewardedAd> rewardedAd;
    // No test sees another's ads.
    static inline const mm::OnEngineReset resetAds{"MobAdsNetwork", [] {
                                                       instance = nullptr;
                                                       bannerView.reset();
                                                       interstitial.reset();
                                                       rewardedAd.reset();
                                                   }};

    // ---- scene data (per build)
    std::string BannerID;
    std::string RewardedVideoId;
    std::vector<std::string> InterstitialIds;  // tried in this order, cyclically
    std::string PackageName = build::storeId;  // the application id in the store
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;

    // ---- state
    int interstitialCounter = -1;         // index into InterstitialIds; 0 after start-up
    bool initialized = false;             // the SDK start-up has completed
    std::function<void()> successAction;  // of the latest ShowRewardedAd
    std::function<void()> failAction;

    // ---- what the game calls
    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();

    // Seconds before the next retry after `failures` failed loads in a row (1, 2, 4 ... at most 60).
    static float retryDelay(int failures);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void reflect(mm::Reflect& r) override;

private:
    void startUp();
    mm::ads::AdRequest newRequest() const;
    void loadBanner();
    void loadInterstitial(int i);
    void loadNextInterstitial();
    void onInterstitialFailed(const std::string& message);
    void onInterstitialClosed();
    void createAndLoadRewardedAd();
    void onRewardedFailedToLoad(const std::string& message);
    void onRewardedFailedToShow(const std::string& message);
    void onRewardedClosed();
    mm::Routine retryLater(float seconds, bool interstitialAd, std::uint32_t generation);

    bool startingUp_ = false;       // InitializeAds asked the SDK, completion not yet in
    int interstitialFailures_ = 0;  // failed loads in a row, for the back-off
    int rewardedFailures_ = 0;
    std::uint32_t interstitialRetry_ = 0;  // bumped by every load: a pending retry of an older one does nothing
    std::uint32_t rewardedRetry_ = 0;
};
