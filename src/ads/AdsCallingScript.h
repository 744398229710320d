// The ad test panel: one button for every operation of the ad service, and counters of rewarded-ad outcomes.
#pragma once

#include "platform/core/Behaviour.h"

namespace mm::ui {
class Text;
}  // namespace mm::ui

class AdsCallingScript : public mm::Behaviour {
    MM_BEHAVIOUR(AdsCallingScript)
public:
    int success = 0;
    int fails = 0;
    mm::ui::Text* successCount = nullptr;
    mm::ui::Text* failCOunt = nullptr;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    void reflect(mm::Reflect& r) override;
};
