// The ad service against the scripted SDK, the offline SDK with its overlay, the modal pause, and the test panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsCallingScript.h"
#include "ads/MobAdsNetwork.h"
#include "flow/GameManager.h"
#include "menus/ConcentAndPolicy.h"
#include "menus/selectionmain.h"
#include "platform/ads/OfflineAds.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"
#include "support/World.h"

using namespace mm;
using ads::AdEvent;

namespace {

const std::vector<std::string> kUnits = {"unit-a", "unit-b", "unit-c"};
// Tail of a logged ad request. Tests put it after the unit, the keyword and the npa part, which is
// there only without consent.
const std::string kForChildren = " child_directed=1 max_rating=G";

// Counts whole lines that are equal to the given one, not lines that contain it, so an expected
// text must be complete down to its last character.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}
int count(const CaptureSink& log, const std::string& line) { return count(log.lines, line); }

// A frozen game shows here: its Update stops counting.
class Ticker : public Behaviour {
    MM_BEHAVIOUR(Ticker)
public:
    int updates = 0;
    bool routineDone = false;
    void Update() override { ++updates; }
    // Has to be handed to startRoutine. The flag is set only after a full second of game time, so
    // a test can tell whether time spent under an ad was counted.
    Routine waitOneSecond() {
        co_await wait(1.f);
        routineDone = true;
    }
};
MM_REGISTER(Ticker);

// Builds a configured service but doesn't initialize it. Start runs in a later frame, so a test
// can still change a field, such as PackageName, before the first frame.
MobAdsNetwork* makeService(Engine& e, const std::string& name = "AdsManager") {
    auto* s = e.createObject(name)->add<MobAdsNetwork>();
    s->BannerID = "unit-banner";
    s->RewardedVideoId = "unit-rewarded";
    s->InterstitialIds = kUnits;
    s->PackageName = "org.minimart.game";
    return s;
}

// Each test has its own settings store.
class WithStore : public ::testing::Test {
protected:
    // As a base class, this installs the store before the World in a derived fixture is built and
    // removes it after that World is gone.
    WithStore() { Settings::use(&store); }
    ~WithStore() override { Settings::use(nullptr); }
    MemorySettings store;
};

class AdService : public WithStore {
protected:
    void SetUp() override { service = makeService(world.engine()); }
    // Takes the service to the state most tests begin from. completeStart only ends the SDK's
    // start; the frame after it delivers this to the service, which then creates one ad of each
    // format. None of them has loaded yet.
    void startUp() {
        service->InitializeAds();
        ads.completeStart();
        world.frames(1);
    }
    // The newest interstitial, so it needs startUp first. A close or a failed load leads to a new
    // one, and the same call then returns that; keep a reference if the old ad is still needed.
    ads::ScriptedInterstitial& current() { return *ads.interstitials.back(); }
    // Game seconds until the service creates its next interstitial (at most `limit`).
    float secondsToNextInterstitial(float limit = 70) {
        // Runs single frames, so the result is exact to about one frame. If nothing is created it
        // returns about the limit, and 70 s lies above the longest pause of 60 s, so a missing
        // retry can't pass for a late one.
        const std::size_t before = ads.interstitials.size();
        const double t0 = Time::time();
        while (ads.interstitials.size() == before && Time::time() - t0 < limit) world.frames(1);
        return float(Time::time() - t0);
    }

    test::World world;
    ads::ScriptedAdsSdk ads;
    MobAdsNetwork* service = nullptr;
};

// ---- start-up and consent

struct ConsentCase {
    const char* name;
    // Tells a key that was never written from one that holds 0; both must count as no consent.
    bool stored;
    int value;
    bool consent;
};
class AdServiceConsent : public AdService, public ::testing::WithParamInterface<ConsentCase> {};

// Runs the start-up once for each stored value and checks the order of the SDK calls, the three
// ads created and the content of their first requests.
TEST_P(AdServiceConsent, AdapterFlagAndNpaExtraFollowTheStoredConsent) {
    const auto& c = GetParam();
    if (c.stored) store.setInt("ConsentSet", c.value);
    startUp();

    // The order matters here: the adapter gets the consent as the first call, before the SDK is
    // initialized.
    EXPECT_EQ(ads.calls.front(), std::string("setMediationConsent ") + (c.consent ? "true" : "false"));
    EXPECT_EQ(ads.calls[1], "initialize");
    EXPECT_EQ(ads.calls.back(), "setPauseOnBackground true");
    EXPECT_TRUE(service->initialized);
    EXPECT_EQ(service->interstitialCounter, 0);
    ASSERT_EQ(ads.banners.size(), 1u);
    ASSERT_EQ(ads.interstitials.size(), 1u);
    ASSERT_EQ(ads.rewarded.size(), 1u);
    EXPECT_EQ(current().adUnitId(), "unit-a");
    EXPECT_EQ(ads.banners[0]->adUnitId(), "unit-banner");
    EXPECT_EQ(ads.banners[0]->position(), ads::AdPosition::Top);
    for (const ads::AdRequest& r :
         {ads.banners[0]->requests.at(0), current().requests.at(0), ads.rewarded[0]->requests.at(0)}) {
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        // With consent the extra is absent altogether, not set to "0"; without consent it is "1".
        EXPECT_EQ(r.extra("npa"), c.consent ? std::nullopt : std::optional<std::string>("1")) << r.describe();
        EXPECT_TRUE(r.childDirected) << r.describe();
        EXPECT_EQ(r.maxContentRating, "G");
    }
    const std::string npa = c.consent ? "" : " npa=1";
    EXPECT_EQ(count(world.log(), "Ad request: interstitial unit-a keyword=game" + npa + kForChildren), 1);
}

// Only a stored 1 is consent. The value 2 is there to catch a check that takes every nonzero
// number for a yes.
INSTANTIATE_TEST_SUITE_P(Stored, AdServiceConsent,
                         ::testing::Values(ConsentCase{"absent", false, 0, false}, ConsentCase{"zero", true, 0, false},
                                           ConsentCase{"one", true, 1, true}, ConsentCase{"two", true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdService, ConsentIsReadForEveryRequestButTheAdapterOnlyAtStartUp) {
    startUp();
    // Written straight to the store and not through the consent panel, so nothing tells the
    // adapter about the change.
    store.setInt("ConsentSet", 1);
    current().loadSucceeds();
    world.frames(1);
    service->ShowInterstitial();
    current().closes();
    world.frames(1);
    // Closing the first interstitial made the service create another, so current() is now an ad
    // requested after the consent was stored. The first one had been requested without it.
    EXPECT_EQ(current().requests.at(0).extra("npa"), std::nullopt);
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "setMediationConsent false"), 1);
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "setMediationConsent true"), 0);
}

// A decline on the consent panel reaches the adapter at once, and the very next request is non-personalised.
TEST_F(AdService, DeclineAfterStartUpReachesTheAdapterAndTheNextRequest) {
    store.setInt("ConsentSet", 1);
    startUp();
    ASSERT_TRUE(ads.mediationConsent);
    auto* panel = world.engine().createObject("Consent")->add<ConcentAndPolicy>();
    world.frames(1);
    panel->Decline();
    EXPECT_FALSE(ads.mediationConsent);
    // The adapter learned of the decline without a second start of the SDK.
    EXPECT_EQ(ads.starts, 1);
    current().loadFails("no fill");
    // Long enough for the 1 s pause after a first failure, so current() is the retry and its
    // request was built after the decline.
    world.seconds(1.1f);
    EXPECT_EQ(current().requests.at(0).extra("npa"), std::optional<std::string>("1"));
}

// Calls InitializeAds twice while the start is pending and once after it. A repeated start would
// show as a second start, as more ads, or as the first ones destroyed.
TEST_F(AdService, SecondInitializeDuringStartUpDoesNothing) {
    service->InitializeAds();
    service->InitializeAds();
    EXPECT_EQ(ads.starts, 1);
    ads.completeStart();
    world.frames(1);
    service->InitializeAds();  // and after it
    EXPECT_EQ(ads.starts, 1);
    EXPECT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(ads.interstitials.size(), 1u);
    EXPECT_EQ(ads.rewarded.size(), 1u);
    EXPECT_FALSE(ads.banners[0]->destroyed);
    EXPECT_FALSE(current().destroyed);
}

// Before initialization each call must leave the SDK alone. Only the rewarded ad has a caller
// waiting for an outcome, so its failure callback still runs, exactly once.
TEST_F(AdService, NothingBeforeStartUp) {
    service->showBanner();
    service->HideBanner();
    service->ShowInterstitial();
    int fails = 0;
    service->ShowRewardedAd([] {}, [&] { ++fails; });
    world.frames(2);
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(fails, 1);
}

// ---- interstitials

TEST_F(AdService, FailedInterstitialsWalkTheListWithADoublingPause) {
    startUp();
    // Each failure in a row waits twice as long, up to 60 s; the walk goes round the list.
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (int k = 0; k < 8; ++k) {
        // Taken before the failure, because current() moves on to the replacement while the failed
        // ad still has to be checked for destruction.
        ads::ScriptedInterstitial& failing = current();
        failing.loadFails("No fill");
        world.frames(1);  // delivered
        // The tolerance is one and a half frames at 60 frames a second, since the helper sees a
        // new ad only at a frame's end.
        EXPECT_NEAR(secondsToNextInterstitial(), expected[k], 1.5f / 60) << "failure " << k + 1;
        EXPECT_TRUE(failing.destroyed);
        // The start-up ad was index 0, so failure 1 (k = 0) leads to unit-b and failure 3 (k = 2)
        // wraps round to unit-a.
        EXPECT_EQ(current().adUnitId(), kUnits[std::size_t(k + 1) % 3]) << "failure " << k + 1;
    }
    EXPECT_EQ(count(world.log(), "HandleInterstitialFailedToLoad event received with message: No fill"), 8);

    // A load that works starts the pause from 1 s again.
    current().loadSucceeds();
    world.frames(1);
    EXPECT_EQ(count(world.log(), "HandleInterstitialLoaded event received"), 1);
    // A loaded ad is replaced only after it was shown and closed, so this is the way to a fresh ad
    // that can fail. Had the run of failures not been reset, its pause would be 60 s.
    service->ShowInterstitial();
    current().closes();
    world.frames(1);
    current().loadFails("No fill");
    world.frames(1);
    EXPECT_NEAR(secondsToNextInterstitial(), 1.f, 1.5f / 60);
}

TEST_F(AdService, ClosingTheLastIdentifierLoadsTheFirstAtOnce) {
    startUp();
    for (int k = 0; k < 2; ++k) {  // to index 2 through two failures
        current().loadFails("No fill");
        world.frames(1);
        // Called only to let the pause pass until the next interstitial exists; the time itself
        // doesn't matter here.
        secondsToNextInterstitial();
    }
    ASSERT_EQ(service->interstitialCounter, 2);
    current().loadSucceeds();
    world.frames(1);
    service->ShowInterstitial();
    EXPECT_EQ(current().shows, 1);
    // At index 2, the last of three, the close wraps the counter to 0. The single frame that
    // follows is enough for the new ad, so a close has no pause, unlike a failure.
    current().closes();
    world.frames(1);
    EXPECT_EQ(count(world.log(), "HandleInterstitialClosed event received"), 1);
    EXPECT_EQ(service->interstitialCounter, 0);
    EXPECT_EQ(ads.interstitialUnits(), (std::vector<std::string>{"unit-a", "unit-b", "unit-c", "unit-a"}));
}

// A request made while the ad is loading is dropped, not kept for later: after the load the count
// is 1, which comes from the second call alone.
TEST_F(AdService, ShowInterstitialOnlyOnceLoaded) {
    startUp();
    service->ShowInterstitial();  // still loading
    EXPECT_EQ(current().shows, 0);
    EXPECT_EQ(ads.interstitials.size(), 1u);
    current().loadSucceeds();
    world.frames(1);
    service->ShowInterstitial();
    EXPECT_EQ(current().shows, 1);
}

TEST_F(AdService, PacingOffersAnInterstitialAtThreeLevelStartsOutOfFour) {
    startUp();
    current().loadSucceeds();
    world.frames(1);
    // Level starts from the selection screen: pacing, then the shop floor adds its 1.
    auto* selection = world.engine().createObject("selection")->add<selectionmain>();
    std::vector<int> seen, offered;
    // A reference to the shared counter, so the addition at the end of the loop changes what the
    // next ShowAdNo reads.
    int& adsCount = GameManager::Instance().AdsCount;
    for (int start = 0; start < 8; ++start) {
        seen.push_back(adsCount);
        // The number of shows before and after the call tells whether this start was offered an
        // ad.
        const int before = current().shows;
        selection->ShowAdNo();
        if (current().shows > before) offered.push_back(adsCount);
        adsCount += 1;
    }
    // At 4 and 8 no ad is shown and ShowAdNo adds 1 itself. With the loop's own 1 the next starts
    // see 6 and 10, so 5 and 9 never appear here.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10}));
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 6, 7, 10}));
    EXPECT_EQ(current().shows, 6);  // the scripted ad stays loaded
}

// ---- rewarded ads, through the test panel's counters

struct RewardCase {
    const char* name;
    std::function<void(ads::ScriptedAdsSdk&, MobAdsNetwork&, test::World&)> play;
    // success and fails are the panel's counters at the end; newAds counts rewarded ads created
    // after the one from start-up.
    int success, fails, newAds;
    const char* line;
};
class AdServiceRewarded : public AdService, public ::testing::WithParamInterface<RewardCase> {};

// Follows one rewarded ad from the panel's button handler through the service and back to the
// panel's counters. The first play prepares the ad, the second raises what happens while it is on
// screen, and the frame at the end delivers those events.
TEST_P(AdServiceRewarded, CallsBackOnceAndReloads) {
    const auto& c = GetParam();
    startUp();
    auto* panel = world.engine().createObject("Panel")->add<AdsCallingScript>();
    panel->successCount = world.engine().createObject("S")->add<ui::Text>();
    panel->failCOunt = world.engine().createObject("F")->add<ui::Text>();
    c.play(ads, *service, world);
    panel->ShowRewardedAd();
    // The replacement is added at the back, so front() stays the ad that was shown.
    auto& ad = *ads.rewarded.front();
    // In the notReady case play does nothing, the ad never loads and is not shown, so there are no
    // events to raise.
    if (ad.shows == 1) {
        ad.raise(AdEvent::Opening);
        c.play(ads, *service, world);  // the ad's own events, once shown
    }
    world.frames(1);
    EXPECT_EQ(panel->success, c.success);
    EXPECT_EQ(panel->fails, c.fails);
    // The label starts empty and stays so without a success; it doesn't show "0".
    EXPECT_EQ(panel->successCount->text, c.success ? std::to_string(c.success) : "");
    EXPECT_EQ(int(ads.rewarded.size()) - 1, c.newAds);
    EXPECT_EQ(count(world.log(), c.line), 1);
    if (c.newAds) {
        EXPECT_EQ(ads.rewarded.back()->adUnitId(), "unit-rewarded");
    }
}

// play runs twice: before the show (to load) and after it (the ad's events); it tells them apart by shows.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdServiceRewarded,
    ::testing::Values(RewardCase{"earned",
                                 [](auto& a, auto&, auto& w) {
                                     auto& r = *a.rewarded.front();
                                     if (!r.shows) {
                                         r.loadSucceeds();
                                         // The frame delivers the load to the service before the
                                         // panel asks for the show; without it the ad would not
                                         // count as ready.
                                         return w.frames(1);
                                     }
                                     // The reward comes before the close, and both wait for the
                                     // same frame. The success must still be counted once.
                                     r.earns();
                                     r.closes();
                                 },
                                 1, 0, 1, "RewardedAdClosed event received"},
                      RewardCase{"closedEarly",
                                 [](auto& a, auto&, auto& w) {
                                     auto& r = *a.rewarded.front();
                                     if (!r.shows) {
                                         r.loadSucceeds();
                                         return w.frames(1);
                                     }
                                     // A close without a reward calls neither callback, so both
                                     // counters stay 0, yet the service loads a new ad.
                                     r.closes();
                                 },
                                 0, 0, 1, "RewardedAdClosed event received"},
                      RewardCase{"failedToShow",
                                 [](auto& a, auto&, auto& w) {
                                     auto& r = *a.rewarded.front();
                                     if (!r.shows) {
                                         r.loadSucceeds();
                                         return w.frames(1);
                                     }
                                     // An ad that can't be shown is used up as well: the caller
                                     // gets a failure and a new ad is created. When the ad was
                                     // merely not ready, the pending one is kept.
                                     r.failsToShow("Internal error");
                                 },
                                 0, 1, 1, "RewardedAdFailedToShow event received with message: Internal error"},
                      RewardCase{"notReady", [](auto&, auto&, auto&) {}, 0, 1, 0, "Rewarded ad is not ready yet"}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets each pause from both sides: two frames before its end there must be no new ad, and two
// frames later there must be one.
TEST_F(AdService, FailedRewardedLoadRetriesTheSameUnitAfterAPause) {
    startUp();
    for (float wait : {1.f, 2.f}) {
        const std::size_t before = ads.rewarded.size();
        ads.rewarded.back()->loadFails("No fill");
        world.frames(1);
        world.seconds(wait - 2.f / 60);
        EXPECT_EQ(ads.rewarded.size(), before) << "too early, pause " << wait;
        world.frames(2);
        EXPECT_EQ(ads.rewarded.size(), before + 1) << "pause " << wait;
    }
    // The success resets the pause, so the failure right after it is retried after 1 s. Without
    // the reset the third pause would be 4 s, and the fourth ad would not exist at the check
    // below.
    ads.rewarded.back()->loadSucceeds();
    ads.rewarded.back()->loadFails("No fill");  // a fresh run of failures
    world.frames(1);
    world.seconds(1.f);
    EXPECT_EQ(ads.rewarded.size(), 4u);
    EXPECT_EQ(count(world.log(), "RewardedAdFailedToLoad event received with message: No fill"), 3);
    EXPECT_EQ(count(world.log(), "RewardedAdLoaded event received"), 1);
}

// ---- banner

TEST_F(AdService, BannerShowsOnceLoadedHidesAndIsNeverRetried) {
    startUp();
    auto& banner = *ads.banners[0];
    service->showBanner();  // asked before it exists on screen: the SDK shows it once loaded
    banner.loadSucceeds();
    world.frames(1);
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(count(world.log(), "HandleAdLoaded event received"), 1);
    service->HideBanner();
    EXPECT_FALSE(banner.visible());
    service->showBanner();
    EXPECT_TRUE(banner.visible());

    banner.loadFails("No fill");
    // Twice the longest pause of the other formats, so a banner retry on the same schedule would
    // have shown up by now.
    world.seconds(120);
    EXPECT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(count(world.log(), "HandleFailedToReceiveAd event received with message: No fill"), 1);
}

// ---- the service object

TEST_F(AdService, SecondServiceIsDestroyedAndTheFirstKeepsItsAds) {
    // The later service must be the one to go. If it took over instead, the ads that the first one
    // holds would lose their owner or be created twice.
    startUp();
    makeService(world.engine(), "AdsManager2");
    world.frames(1);
    EXPECT_EQ(MobAdsNetwork::instance, service);
    EXPECT_EQ(world.engine().findPath("AdsManager2"), nullptr);
    EXPECT_FALSE(ads.banners[0]->destroyed);
    EXPECT_EQ(ads.banners.size(), 1u);
}

TEST_F(AdService, StartLogsThePackageNameAndRateUsOpensTheStore) {
    world.frames(1);
    EXPECT_EQ(count(world.log(), "Package Name IS :org.minimart.game"), 1);
    service->RateUs();
    EXPECT_EQ(world.platform().openedUrls, std::vector<std::string>{"market://details?id=org.minimart.game"});
}

TEST_F(AdService, StartWithoutPackageNameSaysSo) {
    // Works because Start has not run yet; it reads the name in the first frame.
    service->PackageName.clear();
    world.frames(1);
    EXPECT_EQ(count(world.log(), "Enter a valid package name in inspector view!"), 1);
    // As whole lines are compared, this rules out the line being logged with an empty name after
    // the warning.
    EXPECT_EQ(count(world.log(), "Package Name IS :"), 0);
}

// ---- the offline SDK

class OfflineAds : public WithStore {
protected:
    void SetUp() override {
        // Failing loads are drawn from the shared random numbers, so a fixed seed makes each run
        // the same.
        Random::seed(7);
        service = makeService(world.engine());
    }
    test::World world;
    MobAdsNetwork* service = nullptr;
};

TEST_F(OfflineAds, LoadsCompleteAfterTheLatency) {
    ASSERT_TRUE(ads::configureOffline(0.5f, 0));
    service->InitializeAds();
    world.seconds(0.5f);
    EXPECT_FALSE(service->initialized);  // start-up takes the latency too, then its event is delivered
    world.frames(1);
    ASSERT_TRUE(service->initialized);
    EXPECT_EQ(count(world.log(), "Ad request: interstitial unit-a keyword=game npa=1" + kForChildren), 1);
    // The loads were requested in the frame that delivered the start. This stops just short of
    // their 0.5 s, and the three frames below carry them past it.
    world.seconds(0.5f - 2.f / 60);
    EXPECT_FALSE(MobAdsNetwork::interstitial->isLoaded());
    world.frames(3);
    EXPECT_TRUE(MobAdsNetwork::interstitial->isLoaded());
    EXPECT_TRUE(MobAdsNetwork::rewardedAd->isLoaded());
    // The banner is up without a call to showBanner; loading is enough.
    EXPECT_TRUE(world.engine().findPath("AdsOverlay/Banner")->activeInHierarchy());
    service->HideBanner();
    EXPECT_FALSE(world.engine().findPath("AdsOverlay/Banner")->activeInHierarchy());
}

// What the offline SDK was asked for, as a real one would have sent it: every request of every format is for a
// child and for ads fit for all ages, with consent or without; only npa follows the consent.
TEST_F(OfflineAds, EveryRequestIsForAChildWhateverTheConsent) {
    ASSERT_TRUE(ads::configureOffline(0.1f, 0.5f));  // failures reload: more requests
    service->InitializeAds();
    world.seconds(1.f);
    // Splits the requests in two: those of the first second carry npa, those after this line
    // don't. The checks at the end need at least one of each kind.
    store.setInt("ConsentSet", 1);
    world.seconds(1.f);
    const auto& sent = ads::offlineRequests();
    int formats[3] = {}, withNpa = 0;
    for (const ads::OfflineRequest& r : sent) {
        ++formats[int(r.format)];
        EXPECT_TRUE(r.request.childDirected) << r.adUnitId << ": " << r.request.describe();
        EXPECT_EQ(r.request.maxContentRating, "G") << r.adUnitId;
        withNpa += r.request.extra("npa").has_value();
    }
    EXPECT_GE(formats[int(ads::AdFormat::Banner)], 1);
    EXPECT_GE(formats[int(ads::AdFormat::Interstitial)], 1);
    EXPECT_GE(formats[int(ads::AdFormat::Rewarded)], 1);
    EXPECT_GT(withNpa, 0);
    EXPECT_LT(withNpa, int(sent.size())) << "requests after the consent carry no npa";
}

TEST(OfflineAdsFailRate, DecidesLoadsRepeatably) {
    // Latency 0.1 s: always failing, 60 s hold six failures (pauses 1 + 2 + 4 + 8 + 16 s, then 32 s).
    struct Case {
        float rate;
        int minFails, maxFails;
    };
    // At rate 1 the sixth failure comes at about 31.7 s: 0.1 s to start, six loads of 0.1 s and 31
    // s of pauses. The seventh would come near 63.8 s, after the run has ended, so exactly six are
    // expected.
    for (Case c : {Case{0, 0, 0}, Case{1, 6, 6}, Case{0.5f, 1, 99}}) {
        // Each run gets its own world, store and the same seed. The complete logs are compared, so
        // a different order of events counts as a difference too.
        std::vector<std::string> runs[2];
        for (auto& run : runs) {
            test::World w;
            MemorySettings store;
            Settings::use(&store);
            Random::seed(7);
            ASSERT_TRUE(ads::configureOffline(0.1f, c.rate));
            makeService(w.engine())->InitializeAds();
            w.seconds(60);
            run = w.log().lines;
            // The store is a local that is destroyed before the world, so it has to be unhooked
            // while it still exists.
            Settings::use(nullptr);
        }
        EXPECT_EQ(runs[0], runs[1]) << "rate " << c.rate;
        const int fails = count(runs[0], "HandleInterstitialFailedToLoad event received with message: No fill");
        EXPECT_GE(fails, c.minFails) << "rate " << c.rate;
        EXPECT_LE(fails, c.maxFails) << "rate " << c.rate;
        if (c.rate > 0 && c.rate < 1) {
            EXPECT_GE(count(runs[0], "HandleInterstitialLoaded event received"), 1);
        }
    }
}

TEST_F(OfflineAds, BadSettingsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(ads::configureOffline(0.25f, 0.5f));
    EXPECT_FALSE(ads::configureOffline(-1, 0));
    EXPECT_FALSE(ads::configureOffline(0, 1.5f));
    // NaN needs its own case: comparisons such as "below 0" are false for it, so a plain range
    // check would let it through.
    EXPECT_FALSE(ads::configureOffline(std::nanf(""), 0));
    EXPECT_EQ(ads::offlineLatency(), 0.25f);
    EXPECT_EQ(ads::offlineFailRate(), 0.5f);
    // A refusal names both the bad value and the one that stays in force.
    EXPECT_EQ(count(world.log(), "Ads: latency must be 0 seconds or more, got -1.000000; keeping 0.250000"), 1);
}

// The game under a shown ad: an Update, a tween and a routine stand still and lose no time.
TEST_F(OfflineAds, InterstitialFreezesTheGameUntilClosed) {
    service->InitializeAds();
    world.seconds(1.1f);
    ASSERT_TRUE(MobAdsNetwork::interstitial->isLoaded());
    GameObject* game = world.engine().createObject("Game");
    auto* ticker = game->add<Ticker>();
    tween::moveX(game, 10, 10);
    ticker->startRoutine(ticker->waitOneSecond());
    world.seconds(0.5f);  // half of the routine's wait left
    ASSERT_FALSE(ticker->routineDone);

    service->ShowInterstitial();
    world.frames(1);  // the modal root counts from the next frame
    // Snapshots taken once the modal root is in effect. They are compared again after 2.5 s under
    // the ad and must not have moved at all.
    const int updates = ticker->updates;
    const float x = game->position().x;
    const double t = Time::time();
    GameObject* close = world.engine().findPath("AdsOverlay/Interstitial/Card/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(world.engine().modalRoot(), world.engine().findPath("AdsOverlay/Interstitial"));

    world.seconds(1.f);
    EXPECT_FALSE(close->get<ui::Button>()->interactable) << "closable only after 2 s";
    // This tap comes too early and must do nothing; the ad is still the modal root afterwards.
    world.tapScreen(*world.engine().screenPointOf(*close));
    EXPECT_NE(world.engine().modalRoot(), nullptr);
    // Together with the second above this makes 2.5 s, past the 2 s after which the ad can be
    // closed. Frames go on during that time, while Time::time stands still.
    world.seconds(1.5f);
    EXPECT_EQ(ticker->updates, updates);
    EXPECT_EQ(game->position().x, x);
    EXPECT_EQ(Time::time(), t);
    EXPECT_FALSE(ticker->routineDone);

    world.tapScreen(*world.engine().screenPointOf(*close));
    world.frames(1);
    EXPECT_EQ(world.engine().modalRoot(), nullptr);
    EXPECT_EQ(count(world.log(), "HandleInterstitialOpened event received"), 1);
    EXPECT_EQ(count(world.log(), "HandleInterstitialClosed event received"), 1);
    EXPECT_GT(ticker->updates, updates);
    EXPECT_GT(game->position().x, x);
    EXPECT_FALSE(ticker->routineDone) << "the wait lost no time to the ad";
    // Half a second of the wait was used before the ad, so this half completes it. Had the time
    // under the ad counted, the routine would have been done at the check above.
    world.seconds(0.5f);
    EXPECT_TRUE(ticker->routineDone);
    // Closing the ad moved the service from unit-a on to the next identifier.
    EXPECT_EQ(count(world.log(), "Ad request: interstitial unit-b keyword=game npa=1" + kForChildren), 1);
}

TEST_F(OfflineAds, GameButtonsUnderAnAdTakeNoTaps) {
    service->InitializeAds();
    world.seconds(1.1f);
    GameObject* canvas = world.engine().createObject("Canvas");
    canvas->add<ui::Canvas>();
    GameObject* b = world.engine().createObject("Big", canvas);
    b->add<ui::UIRect>()->size = {1200, 800};
    int clicks = 0;
    b->add<ui::Button>()->addClickListener([&] { ++clicks; });
    // The first tap proves that this point hits the button, so that the unchanged count after the
    // second tap is down to the ad.
    world.tapScreen({600, 300});
    ASSERT_EQ(clicks, 1);
    service->ShowInterstitial();
    world.tapScreen({600, 300});
    EXPECT_EQ(clicks, 1);
}

struct RewardTiming {
    float closeAfter;
    int success;
};
class OfflineRewarded : public OfflineAds, public ::testing::WithParamInterface<RewardTiming> {};

// Closes a rewarded ad before and after its countdown ends. At 2.5 s the label still reads 3, and
// at 5.1 s the reward is earned. The close button is there in both cases, so leaving early is
// possible but brings no reward.
TEST_P(OfflineRewarded, RewardOnlyAfterTheCountdown) {
    service->InitializeAds();
    world.seconds(1.1f);
    int success = 0, fails = 0;
    service->ShowRewardedAd([&] { ++success; }, [&] { ++fails; });
    world.seconds(GetParam().closeAfter);
    GameObject* close = world.engine().findPath("AdsOverlay/Rewarded/Card/Close");
    ASSERT_TRUE(close->activeInHierarchy());
    const std::string label = world.engine().findPath("AdsOverlay/Rewarded/Card/Countdown")->get<ui::Text>()->text;
    EXPECT_EQ(label, GetParam().success ? "Reward earned: close" : "Reward in 3");
    world.tapScreen(*world.engine().screenPointOf(*close));
    world.frames(2);
    EXPECT_EQ(success, GetParam().success);
    // Leaving early is not a failure: with 2.5 s neither callback runs.
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(close->activeInHierarchy());
    EXPECT_EQ(count(world.log(), "RewardedAdClosed event received"), 1);
}

INSTANTIATE_TEST_SUITE_P(Close, OfflineRewarded, ::testing::Values(RewardTiming{2.5f, 0}, RewardTiming{5.1f, 1}),
                         [](const auto& i) { return test::caseName("CloseAfter", i.param.closeAfter, "s"); });

// ---- the test panel scene

class AdsTestScene : public WithStore {
protected:
    test::World world;
    ads::ScriptedAdsSdk ads;
};

TEST_F(AdsTestScene, LoadsAndEveryButtonReachesItsHandler) {
    world.engine().setSceneSource(scene_data::fileSource(std::string(MINIMART_SOURCE_DIR) + "/tests/e2e/scenes"));
    // If the scene doesn't load, the last log line is printed with the failure.
    ASSERT_TRUE(world.engine().loadSceneNow("adstest")) << world.log().lines.back();
    world.frames(1);
    auto* panel = world.engine().findPath("Canvas/Panel")->get<AdsCallingScript>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    EXPECT_EQ(MobAdsNetwork::instance->InterstitialIds.size(), 3u);

    // Clicks by a tap on the screen at the button's place, so the binding stored in the scene file
    // is tested and not just the handler. A failed ASSERT in here leaves only the lambda; the test
    // itself goes on.
    auto click = [&](const char* name) {
        GameObject* b = world.engine().findPath(std::string("Canvas/Panel/") + name);
        ASSERT_NE(b, nullptr) << name;
        world.tapScreen(*world.engine().screenPointOf(*b));
    };
    click("InitializeAds");
    EXPECT_EQ(ads.starts, 1);
    ads.completeStart();
    world.frames(1);
    ads.banners[0]->loadSucceeds();
    ads.interstitials[0]->loadSucceeds();
    world.frames(1);
    click("HideBanner");
    EXPECT_FALSE(ads.banners[0]->visible());
    click("ShowBanner");
    EXPECT_TRUE(ads.banners[0]->visible());
    click("ShowIntersitial");
    EXPECT_EQ(ads.interstitials[0]->shows, 1);
    click("ShowRewardedAd");  // not loaded yet
    EXPECT_EQ(panel->failCOunt->text, "1");
    click("RateUs");
    EXPECT_EQ(world.platform().openedUrls.size(), 1u);
    // rfind with position 0 matches only at the start of a line, so this asks that no line begins
    // with "No method".
    for (auto& line : world.log().lines) EXPECT_EQ(line.rfind("No method", 0), std::string::npos) << line;
    EXPECT_NE(world.engine().findPath("AdsManager"), nullptr);
}

// ---- the modal root itself

TEST(ModalRoot, OnlyTheRootRunsAndItsDestructionEndsIt) {
    // Sets a modal root by hand, without an ad, with one Ticker outside it and one inside, and
    // compares how many updates each gets.
    test::World world;
    Engine& e = world.engine();
    auto* game = e.createObject("Game")->add<Ticker>();
    GameObject* overlay = e.createObject("Overlay");
    auto* inside = e.createObject("Inside", overlay)->add<Ticker>();
    world.frames(1);
    e.setModalRoot(overlay);
    world.frames(1);  // the frame the root was set in already ran for all
    const int gameUpdates = game->updates, insideUpdates = inside->updates;
    world.frames(5);
    EXPECT_EQ(game->updates, gameUpdates);
    EXPECT_EQ(inside->updates, insideUpdates + 5);
    // The engine's frame time keeps its full length under a modal root; it is the updates outside
    // the root that stop.
    EXPECT_EQ(e.frameDeltaTime(), 1.f / 60);
    EXPECT_TRUE(e.frozen(*game->gameObject()));
    EXPECT_FALSE(e.frozen(*inside->gameObject()));
    // Nobody clears the modal root here. Of the two frames that follow, only the second updates
    // the game again, hence one more update and not two.
    e.destroy(overlay);
    world.frames(1);
    EXPECT_EQ(e.modalRoot(), nullptr);
    world.frames(1);
    EXPECT_EQ(game->updates, gameUpdates + 1);
}

}  // namespace
