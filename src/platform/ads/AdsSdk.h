// The seam to a mobile ads SDK: only what the game's ad service uses of one.
//
// Events never reach game code from another thread: an SDK raises them with Ad::raise (any thread), they wait
// in one queue, and the engine system "ads.events" (FramePhase::Input, every frame, also while a modal ad shows)
// hands them to the handlers subscribed at that moment. An ad unsubscribed or released before then gets nothing.
//
// The SDK in use is sdk(): the offline SDK (OfflineAds.h) unless a test put its own in with use().
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mm::ads {

// ---- requests
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;  // in the order added; a repeated key replaces
    // The request is for a child: no advertising id used, no behavioural ads (child-directed treatment).
    bool childDirected = false;
    // The highest content rating an ad may have ("G": suitable for all ages); empty for no limit.
    std::string maxContentRating;

    AdRequest& addKeyword(std::string keyword);
    AdRequest& addExtra(std::string key, std::string value);
    std::optional<std::string> extra(std::string_view key) const;
    // "keyword=game npa=1 child_directed=1 max_rating=G": how the SDK layer logs a request.
    std::string describe() const;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdSize { SmartBanner };  // full screen width, height by the device
enum class AdPosition { Top, Bottom };
const char* formatName(AdFormat f);  // "banner", "interstitial", "rewarded"

enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, UserEarnedReward, Closed, LeftApplication };

// The handlers of one ad. Banners and interstitials raise the five but FailedToShow and UserEarnedReward;
// rewarded ads raise all but LeftApplication.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// ---- one ad of any format
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }

    void subscribe(AdListener listener) { listener_ = std::move(listener); }
    void unsubscribe() { listener_ = {}; }
    bool subscribed() const;

    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    // Queues the event; it is handed to the handler subscribed when the queue is drained on the main thread.
    void raise(AdEvent event, std::string message = {});

private:
    void deliver(AdEvent event, const std::string& message);
    AdFormat format_;
    std::string adUnitId_;
    AdListener listener_;
};

class BannerView : public Ad {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : Ad(AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // A new banner shows itself once loaded, until hide(); show() after hide() brings it back.
    virtual void hide() = 0;
    virtual void destroy() = 0;

private:
    AdSize size_;
    AdPosition position_;
};

class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string adUnitId) : Ad(AdFormat::Interstitial, std::move(adUnitId)) {}
    virtual void destroy() = 0;
};

class RewardedAd : public Ad {
public:
    explicit RewardedAd(std::string adUnitId) : Ad(AdFormat::Rewarded, std::move(adUnitId)) {}
};

// ---- the SDK
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // onComplete runs on the main thread, from the event queue.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setPauseOnBackground(bool pause) = 0;
    // The consent flag of the mediation adapter of the video ad network.
    virtual void setMediationConsent(bool consent) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

// The SDK in use; the offline one unless use() set another.
AdsSdk& sdk();
// Does not take ownership; s must outlive its use. nullptr goes back to the offline SDK. Engine::reset() does
// that too, and empties the event queue.
void use(AdsSdk* s);

// Queues a call for the main thread (any thread may call it).
void post(std::function<void()> call);
// Runs what is queued now; calls posted meanwhile wait for the next frame. The "ads.events" system calls it.
void deliverEvents();
std::size_t pendingEvents();
// Adds "ads.events" and the reset hook to the engine; idempotent. post() and sdk() call it.
void install();

// One line per request, the same for every SDK: "Ad request: interstitial <unit> keyword=game npa=1 ...".
void logRequest(AdFormat format, const std::string& adUnitId, const AdRequest& request);

}  // namespace mm::ads
