/*
 * Connects the game to whichever ads SDK is in use and carries that SDK's events to the main
 * thread. An event goes from Ad::raise() through post() into a locked queue, and deliverEvents()
 * empties it once per frame into Ad::deliver(), which calls the ad's current listener. sdk() and
 * post() both call install() first, so the engine drains and resets the queue from the first use
 * on.
 */
#include "platform/ads/AdsSdk.h"

#include <mutex>

#include "platform/ads/OfflineAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mm::ads {

namespace {
// A real SDK raises events on its own threads, hence the lock; everything else here is main-thread only.
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};
// Built on the first call, so code that runs during static initialization can already post.
Queue& queue() {
    static Queue q;
    return q;
}
AdsSdk* g_sdk = nullptr;

void clearQueue() {
    std::lock_guard lock(queue().mutex);
    queue().calls.clear();
}
}  // namespace

// ---- requests

AdRequest& AdRequest::addKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest& AdRequest::addExtra(std::string key, std::string value) {
    // A repeated key keeps its place and only its value changes, so describe() still prints it in
    // the order first added.
    for (auto& [k, v] : extras)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::optional<std::string> AdRequest::extra(std::string_view key) const {
    for (auto& [k, v] : extras)
        if (k == key) return v;
    return std::nullopt;
}

std::string AdRequest::describe() const {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    for (auto& k : keywords) add("keyword=" + k);
    for (auto& [k, v] : extras) add(k + "=" + v);
    if (childDirected) add("child_directed=1");
    if (!maxContentRating.empty()) add("max_rating=" + maxContentRating);
    return out;
}

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "ad";
}

void logRequest(AdFormat format, const std::string& adUnitId, const AdRequest& request) {
    std::string line = std::string("Ad request: ") + formatName(format) + " " + adUnitId;
    if (const std::string d = request.describe(); !d.empty()) line += " " + d;
    log(line);
}

// ---- ads

bool Ad::subscribed() const {
    const AdListener& l = listener_;
    return l.loaded || l.failedToLoad || l.opening || l.failedToShow || l.userEarnedReward || l.closed ||
           l.leftApplication;
}

// The handler is chosen at delivery, not here. An ad not held by a shared_ptr has an empty weak
// pointer, and its events are lost.
void Ad::raise(AdEvent event, std::string message) {
    // By weak pointer: an ad the game has dropped by the time the queue is drained hears nothing.
    post([self = weak_from_this(), event, message = std::move(message)] {
        if (auto ad = self.lock()) ad->deliver(event, message);
    });
}

void Ad::deliver(AdEvent event, const std::string& message) {
    // A copy: the handler may unsubscribe or replace this very listener while it runs.
    const AdListener l = listener_;
    switch (event) {
        case AdEvent::Loaded:
            if (l.loaded) l.loaded();
            break;
        case AdEvent::FailedToLoad:
            if (l.failedToLoad) l.failedToLoad(message);
            break;
        case AdEvent::Opening:
            if (l.opening) l.opening();
            break;
        case AdEvent::FailedToShow:
            if (l.failedToShow) l.failedToShow(message);
            break;
        case AdEvent::UserEarnedReward:
            if (l.userEarnedReward) l.userEarnedReward();
            break;
        case AdEvent::Closed:
            if (l.closed) l.closed();
            break;
        case AdEvent::LeftApplication:
            if (l.leftApplication) l.leftApplication();
            break;
    }
}

// ---- the SDK in use and the queue

AdsSdk& sdk() {
    install();
    return g_sdk ? *g_sdk : offlineSdk();
}

void use(AdsSdk* s) { g_sdk = s; }

void post(std::function<void()> call) {
    install();
    std::lock_guard lock(queue().mutex);
    queue().calls.push_back(std::move(call));
}

void deliverEvents() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(queue().mutex);
        // The swap keeps the lock short and lets the calls run without it. A handler that posts
        // would otherwise lock the same mutex twice, and the vector would grow while it is being
        // walked.
        now.swap(queue().calls);
    }
    for (auto& call : now) call();
}

std::size_t pendingEvents() {
    std::lock_guard lock(queue().mutex);
    return queue().calls.size();
}

void install() {
    // A function-local static is initialized once even if several threads post first at the same
    // moment, so the system and the hook are added a single time.
    static const bool done = [] {
        Engine& e = Engine::get();
        e.addSystem(FramePhase::Input, "ads.events", [](float) { deliverEvents(); });
        e.addResetHook("ads.sdk", [] {
            // Calls still queued belong to the run that ends here; dropping them keeps old
            // handlers from running after the reset.
            clearQueue();
            g_sdk = nullptr;
            resetOffline();
        });
        return true;
    }();
    (void)done;
}

}  // namespace mm::ads
