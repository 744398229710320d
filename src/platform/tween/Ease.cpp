/*
 * Maps tween progress onto eased progress, and curve names onto Ease values and back. Both name
 * lookups walk the same table from the top, so its order decides which name a curve reports when
 * two share it.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace mm::tween {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

struct Named {
    const char* name;
    Ease ease;
};
// OutElastic is listed twice: both names are accepted, but easeName() returns the first,
// "easeOutElastic".
constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeOutElastic", Ease::OutElastic},
    {"spring", Ease::OutElastic},
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// NaN fails the first test's comparison and so gives 0, as negative progress does.
float ease(Ease e, float t) {
    // The ends are pinned so that a finished tween lands exactly on its target.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.5 * 0.5 / 2 =
        // 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::OutElastic: {
            constexpr float c4 = 2 * kPi / 3;  // three wobbles per second of progress
            // Overshoots before settling: at t = 0.15 the sine is 1 and the result about 1.35, so
            // callers can't assume 0..1.
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

std::optional<Ease> easeByName(std::string_view name) {
    for (const auto& n : kNames)
        if (equalsNoCase(name, n.name)) return n.ease;
    return std::nullopt;
}

const char* easeName(Ease e) {
    for (const auto& n : kNames)
        if (n.ease == e) return n.name;
    return "linear";
}

}  // namespace mm::tween
