/*
 * Plays the part of an ads SDK with no network: loads finish after a set latency, fail at a set
 * rate, and ads are drawn as local sprites on an overlay canvas. The ad classes hold only state;
 * the single OfflineSdk object holds the timers, the overlay and the ad on screen. A load runs
 * from loadAd() through load() and after() to tick(), which fires the timer that settles it. A
 * full-screen ad runs from show() through open() to closeShown(), one at a time. Ads are held by
 * weak pointers, so the game decides how long they live.
 */
#include "platform/ads/OfflineAds.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm::ads {

namespace {

constexpr float kBannerHeight = 62;  // reference pixels; the creative keeps its aspect, centred at the top
constexpr const char* kNoFill = "No fill";

// latency is read when a timer starts and failRate when a load completes, so a change in between
// affects the outcome of a load under way but not its timing.
struct Config {
    float latency = kDefaultLatency;
    float failRate = kDefaultFailRate;
};
Config g_config;

class OfflineSdk;
OfflineSdk& offline();

// ---- the three formats: state only; the SDK object does timing and drawing

class OfflineBanner : public BannerView {
public:
    using BannerView::BannerView;
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return loaded; }
    void show() override;
    void hide() override;
    void destroy() override;
    bool loaded = false, shown = true, destroyed = false;
    int creative = 0;
    unsigned ticket = 0;  // of the load under way
};

class OfflineInterstitial : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return loaded; }
    void show() override;
    void destroy() override;
    bool loaded = false, destroyed = false;
    int creative = 0;
    unsigned ticket = 0;
};

class OfflineRewarded : public RewardedAd {
public:
    using RewardedAd::RewardedAd;
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return loaded; }
    void show() override;
    bool loaded = false;
    unsigned ticket = 0;
};

class OfflineSdk : public AdsSdk {
public:
    // Completion waits twice, for the latency and then for the event queue, so onComplete never
    // runs inside initialize(), even at latency 0.
    void initialize(std::function<void()> onComplete) override {
        after([onComplete = std::move(onComplete)] { post(onComplete); });
    }
    void setPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void setMediationConsent(bool consent) override { mediationConsent = consent; }
    std::shared_ptr<BannerView> createBanner(const std::string& id, AdSize size, AdPosition position) override {
        auto b = std::make_shared<OfflineBanner>(id, size, position);
        banner = b;  // the newest banner is the one drawn
        refreshBanner();
        return b;
    }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& id) override {
        return std::make_shared<OfflineInterstitial>(id);
    }
    std::shared_ptr<RewardedAd> createRewarded(const std::string& id) override {
        return std::make_shared<OfflineRewarded>(id);
    }

    // Runs fire once the latency has passed (in frame time, see tick).
    void after(std::function<void()> fire) {
        // Inside this class install() is the member below, which adds the tick; without it no
        // timer would run down.
        install();
        timers.push_back({g_config.latency, std::move(fire)});
    }
    // The outcome of one load, drawn when it completes. Certain outcomes draw nothing, so that ads at the
    // default settings never shift the game's random sequence.
    static bool loadFails() {
        if (g_config.failRate <= 0) return false;
        if (g_config.failRate >= 1) return true;
        return Random::range(0.f, 1.f) < g_config.failRate;
    }
    // Loads of one ad: a newer request replaces the one under way, as SDKs do.
    template <class AdT>
    void load(AdT& ad, const AdRequest& request, std::function<void(AdT&)> onLoaded) {
        logRequest(ad.format(), ad.adUnitId(), request);
        // Keeps the record bounded by dropping its older half: at a limit of 100, the 101st
        // request first removes 50, and the list then holds 51.
        if (requests.size() >= kRequestRecord)
            requests.erase(requests.begin(), requests.begin() + std::ptrdiff_t(kRequestRecord / 2));
        requests.push_back({ad.format(), ad.adUnitId(), request});
        ad.loaded = false;
        // Two loads in a row take tickets 1 and 2. When the first timer fires it finds ticket 2 on
        // the ad and returns, so only the second load gives an event.
        const unsigned ticket = ++ad.ticket;
        after([w = std::weak_ptr<Ad>(ad.shared_from_this()), ticket, onLoaded = std::move(onLoaded)] {
            auto sp = std::static_pointer_cast<AdT>(w.lock());
            if (!sp || sp->ticket != ticket) return;
            if (loadFails()) {
                sp->raise(AdEvent::FailedToLoad, kNoFill);
                return;
            }
            // The state is set before the event is queued, so a Loaded handler that calls show()
            // finds the ad ready.
            sp->loaded = true;
            if (onLoaded) onLoaded(*sp);
            sp->raise(AdEvent::Loaded);
        });
    }

    // ---- the overlay
    GameObject* overlay() {
        if (auto r = root.lock(); r && !r->destroyPending()) return r.get();
        Engine& e = Engine::get();
        GameObject* r = e.createObject("AdsOverlay");
        e.dontDestroyOnLoad(r);
        r->add<ui::Canvas>()->sortingOrder = kOverlaySortingOrder;
        root = r->weak();

        GameObject* strip = e.createObject("Banner", r);
        auto* rect = strip->add<ui::UIRect>();
        rect->anchor = {0.5f, 1};
        strip->setLocalPosition({0, -kBannerHeight / 2, 0});
        auto* bg = strip->add<ui::Image>();
        bg->color = {0, 0, 0, 0};  // only the creative shows, so corner buttons stay visible
        bg->raycastTarget = false;
        GameObject* creative = e.createObject("Creative", strip);
        auto* img = creative->add<ui::Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        strip->setActive(false);

        makePane(*r, "Interstitial", false);
        makePane(*r, "Rewarded", true);
        return r;
    }
    GameObject* pane(const char* name) { return overlay()->child(name); }

    // The child names double as lookup paths such as Card/Close, and the lookups are used without
    // a null test, so a name changed here must change there too.
    void makePane(GameObject& parent, const char* name, bool countdown) {
        Engine& e = Engine::get();
        GameObject* p = e.createObject(name, &parent);
        p->add<ui::UIRect>()->stretch = true;
        p->add<ui::Image>()->color = {0, 0, 0, 0.75f};  // a raycast target: shields the game underneath
        GameObject* card = e.createObject("Card", p);
        card->add<ui::UIRect>()->size = {800, 560};
        card->add<ui::Image>()->preserveAspect = true;
        GameObject* close = e.createObject("Close", card);
        auto* cr = close->add<ui::UIRect>();
        cr->anchor = {1, 1};
        cr->size = {72, 72};
        close->setLocalPosition({-46, -46, 0});
        close->add<ui::Image>()->sprite = "ads/btn_close";
        close->add<ui::Button>()->addClickListener([] { offline().closeShown(); });
        if (countdown) {
            GameObject* label = e.createObject("Countdown", card);
            auto* lr = label->add<ui::UIRect>();
            lr->anchor = {0.5f, 0};
            lr->size = {700, 60};
            label->setLocalPosition({0, -50, 0});  // under the card, on the dim
            auto* t = label->add<ui::Text>();
            t->fontSize = 40;
            t->color = {1, 1, 1, 1};
            t->outlineWidth = 3;
        }
        p->setActive(false);
    }

    void refreshBanner() {
        auto b = std::static_pointer_cast<OfflineBanner>(banner.lock());
        // destroyed is tested by itself because a load under way at destroy() can still complete
        // and set loaded.
        const bool visible = b && b->loaded && b->shown && !b->destroyed;
        // A banner that is not visible does not build the overlay: with no root yet there is
        // nothing to hide.
        GameObject* strip = root.lock() || visible ? overlay()->child("Banner") : nullptr;
        if (!strip) return;
        strip->setActive(visible);
        if (visible) strip->child("Creative")->get<ui::Image>()->sprite = "ads/banner_" + std::to_string(b->creative);
    }

    bool showing() const { return !shown.expired(); }

    void open(Ad& ad, const char* paneName, const std::string& sprite) {
        GameObject* p = pane(paneName);
        p->child("Card")->get<ui::Image>()->sprite = sprite;
        // Set at each opening because the panes are reused. A rewarded ad can be closed at once,
        // at the price of the reward; an interstitial's button wakes in updatePane() after the
        // delay.
        p->child("Card/Close")->get<ui::Button>()->interactable = ad.format() == AdFormat::Rewarded;
        shown = ad.weak_from_this();
        shownFor = 0;
        p->setActive(true);
        Engine::get().setModalRoot(p);
        // Refreshes the label now, or the pane would show the countdown text of the previous ad
        // until the next tick.
        updatePane();
        ad.raise(AdEvent::Opening);
    }

    // The pane of the ad now shown goes; without an event when the game destroyed that ad itself.
    void closeShown(bool withEvents = true) {
        // Taken before the reset, which would lose it. If the ad has been released meanwhile, the
        // pane still goes and the modal root is cleared, but no event is raised.
        auto ad = shown.lock();
        shown.reset();
        if (GameObject* r = root.lock().get()) {
            r->child("Interstitial")->setActive(false);
            r->child("Rewarded")->setActive(false);
        }
        Engine::get().setModalRoot(nullptr);
        if (!ad || !withEvents) return;
        // The reward is queued before Closed, so a game that settles things on closing already
        // knows of it. Closing before the countdown ends gives Closed alone.
        if (ad->format() == AdFormat::Rewarded && shownFor >= kRewardedCountdown) ad->raise(AdEvent::UserEarnedReward);
        ad->raise(AdEvent::Closed);
    }

    void updatePane() {
        auto ad = shown.lock();
        if (!ad) return;
        if (ad->format() == AdFormat::Interstitial) {
            if (shownFor >= kInterstitialCloseDelay)
                pane("Interstitial")->child("Card/Close")->get<ui::Button>()->interactable = true;
            return;
        }
        // Rounded up below: with 2.3 s left the label says 3, and it says 1 until the time has
        // fully run out.
        const float left = kRewardedCountdown - shownFor;
        pane("Rewarded")
            ->child("Card/Countdown")
            ->get<ui::Text>()
            ->setText(left > 0 ? "Reward in " + std::to_string(int(std::ceil(left))) : "Reward earned: close");
    }

    void tick(float dt) {
        // Due timers are taken out first: one that fires may start another load, which waits its own latency.
        std::vector<std::function<void()>> due;
        std::vector<Timer> rest;
        for (auto& t : timers) {
            t.left -= dt;
            // The small tolerance absorbs rounding in the subtractions, which could otherwise hold
            // a timer back one more frame.
            if (t.left <= 1e-6f) due.push_back(std::move(t.fire));
            else rest.push_back(std::move(t));
        }
        // Replaced before the callbacks run: a timer added by one of them goes into the new list
        // and is kept.
        timers = std::move(rest);
        for (auto& f : due) f();
        if (showing()) {
            shownFor += dt;
            updatePane();
        }
        if (auto r = root.lock(); r && r->child("Banner")->activeSelf()) {
            auto* c = r->get<ui::Canvas>();
            r->child("Banner")->get<ui::UIRect>()->size = {c->size().x, kBannerHeight};
        }
    }

    void install() {
        // The static belongs to the function, not the object, so only the first caller's this is
        // registered; that is enough because offline() holds the one instance.
        static const bool done = [this] {
            Engine::get().addSystem(FramePhase::Input, "ads.offline", [this](float dt) { tick(dt); });
            return true;
        }();
        (void)done;
    }

    // Clearing the timers drops loads and an initialize() under way without an event. The overlay
    // is only forgotten here, not destroyed.
    void reset() {
        timers.clear();
        requests.clear();
        banner.reset();
        shown.reset();
        root.reset();
        shownFor = 0;
        pauseOnBackground = false;
        mediationConsent = false;
        creatives = 0;
    }

    struct Timer {
        float left;
        std::function<void()> fire;
    };
    std::vector<Timer> timers;
    std::vector<OfflineRequest> requests;
    std::weak_ptr<Ad> banner;
    std::weak_ptr<Ad> shown;
    std::weak_ptr<GameObject> root;
    float shownFor = 0;
    bool pauseOnBackground = false;
    bool mediationConsent = false;
    int creatives = 0;  // alternates the two creatives of banners and interstitials
};

OfflineSdk& offline() {
    static OfflineSdk s;
    return s;
}

void OfflineBanner::loadAd(const AdRequest& request) {
    if (destroyed) return;
    offline().load<OfflineBanner>(*this, request, [](OfflineBanner& b) {
        // Banners and interstitials share the counter: a banner loaded first gets creative 0, an
        // interstitial after it 1, the next load 0 again. Failed loads do not move it.
        b.creative = offline().creatives++ % 2;
        offline().refreshBanner();
    });
}
void OfflineBanner::show() {
    shown = true;
    offline().refreshBanner();
}
void OfflineBanner::hide() {
    shown = false;
    offline().refreshBanner();
}
void OfflineBanner::destroy() {
    destroyed = true;
    loaded = false;
    offline().refreshBanner();
}

void OfflineInterstitial::loadAd(const AdRequest& request) {
    if (destroyed) return;
    offline().load<OfflineInterstitial>(*this, request,
                                        [](OfflineInterstitial& i) { i.creative = offline().creatives++ % 2; });
}
void OfflineInterstitial::show() {
    // An interstitial that cannot show stays silent, unlike a rewarded ad, which reports
    // FailedToShow.
    if (!loaded || destroyed || offline().showing()) return;
    loaded = false;  // one show per load
    offline().open(*this, "Interstitial", "ads/interstitial_" + std::to_string(creative));
}
void OfflineInterstitial::destroy() {
    destroyed = true;
    loaded = false;
    // Takes the pane down only if this very ad is on it; another ad stays up.
    if (offline().shown.lock().get() == this) offline().closeShown(false);
}

void OfflineRewarded::loadAd(const AdRequest& request) { offline().load<OfflineRewarded>(*this, request, {}); }
void OfflineRewarded::show() {
    if (!loaded) {
        raise(AdEvent::FailedToShow, "Ad not ready");
        return;
    }
    if (offline().showing()) {
        raise(AdEvent::FailedToShow, "Another ad is showing");
        return;
    }
    loaded = false;
    offline().open(*this, "Rewarded", "ads/rewarded_0");
}

}  // namespace

bool configureOffline(float latency, float failRate) {
    // The negated comparison makes NaN fail too; infinity passes it and is caught by the second
    // test.
    if (!(latency >= 0) || !std::isfinite(latency)) {
        log("Ads: latency must be 0 seconds or more, got " + std::to_string(latency) + "; keeping " +
            std::to_string(g_config.latency));
        return false;
    }
    if (!(failRate >= 0 && failRate <= 1)) {
        log("Ads: fail rate must be between 0 and 1, got " + std::to_string(failRate) + "; keeping " +
            std::to_string(g_config.failRate));
        return false;
    }
    // Both values are stored together or not at all: a valid latency with a rate of 1.5 changes
    // neither.
    g_config = {latency, failRate};
    return true;
}

float offlineLatency() { return g_config.latency; }
float offlineFailRate() { return g_config.failRate; }

AdsSdk& offlineSdk() {
    offline().install();
    return offline();
}

// The live list, not a copy: entries move when load() drops the older half, and resetOffline()
// empties it.
const std::vector<OfflineRequest>& offlineRequests() { return offline().requests; }

void resetOffline() {
    offline().reset();
    g_config = {};
}

}  // namespace mm::ads
