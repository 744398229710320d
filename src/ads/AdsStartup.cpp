// Before the first scene: --ads-latency and --ads-fail-rate set up the offline ads of the desktop game.
#include <string>

#include "platform/ads/OfflineAds.h"
#include "platform/core/Startup.h"

namespace {
// Initialising this constant runs the lambda, which registers the step as a side effect; the bool
// only gives the initialiser a value to hold.
const bool registered = [] {
    mm::Startup::addStep("offline-ads", [](const mm::Startup::Options& options, std::string& error) {
        auto latency = options.find("ads-latency");
        auto failRate = options.find("ads-fail-rate");
        // With neither option given the current ad settings stay untouched.
        if (latency == options.end() && failRate == options.end()) return true;
        // A missing option keeps its current value, so giving only a fail rate leaves the latency
        // as it was.
        const float l = latency == options.end() ? mm::ads::offlineLatency() : std::stof(latency->second);
        const float f = failRate == options.end() ? mm::ads::offlineFailRate() : std::stof(failRate->second);
        if (!mm::ads::configureOffline(l, f)) {
            error = "the offline ads can't take a latency of " + std::to_string(l) + " s and a fail rate of " +
                    std::to_string(f);
            return false;
        }
        return true;
    });
    return true;
}();
}  // namespace
