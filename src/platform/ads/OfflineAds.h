// The ads SDK of the desktop game: no network. Start-up and every load complete after a latency and may fail;
// ads are drawn by the SDK itself on its own persistent screen canvas "AdsOverlay" (sorting order 30000):
//   Banner        a strip at the top of the screen, the creative "ads/banner_0" or "ads/banner_1"; it shows once
//                 loaded until hidden, and takes no taps (the game's top buttons stay usable under it)
//   Interstitial  a full-screen dim with the card "ads/interstitial_0" or "_1" and the close button
//                 "ads/btn_close", usable after kInterstitialCloseDelay
//   Rewarded      the card "ads/rewarded_0" with a countdown label "Countdown" and a close button usable at once;
//                 closing after the countdown reached 0 earns the reward, closing before earns nothing
// While an interstitial or rewarded ad shows, its pane is the engine's modal root: the game underneath is frozen
// (Engine.h). Timers run on the frame time the engine hands its systems, so loads go on while an ad shows;
// the random outcome of a load is drawn from the engine's seeded generator, so a run repeats.
#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace mm::ads {

inline constexpr float kDefaultLatency = 0.5f;  // seconds from start-up or load request to its outcome
inline constexpr float kDefaultFailRate = 0.f;  // share of loads that fail with "No fill"
inline constexpr float kInterstitialCloseDelay = 2.f;
inline constexpr float kRewardedCountdown = 5.f;
inline constexpr int kOverlaySortingOrder = 30000;

// latency >= 0 seconds, failRate in [0, 1]. Out of range (or not a number): false, one log line saying why,
// and nothing changes. Engine::reset() goes back to the defaults.
bool configureOffline(float latency, float failRate);
float offlineLatency();
float offlineFailRate();

AdsSdk& offlineSdk();

// The latest requests the offline SDK was given, oldest first, with their flags as made: what a real SDK would
// have sent. Past kRequestRecord of them the oldest half goes, so a long run keeps little.
struct OfflineRequest {
    AdFormat format;
    std::string adUnitId;
    AdRequest request;
};
inline constexpr std::size_t kRequestRecord = 256;
const std::vector<OfflineRequest>& offlineRequests();
// Forget every ad, timer and overlay; back to the defaults (the "ads.sdk" reset hook).
void resetOffline();

}  // namespace mm::ads
