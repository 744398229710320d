// Ease curves: each maps linear progress t in 0..1 to eased progress, so every tween gets every curve.
#pragma once
#include <optional>
#include <string_view>

namespace mm::tween {

enum class Ease { Linear, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutElastic };

// t is clamped to 0..1; every curve gives exactly 0 at 0 and exactly 1 at 1.
float ease(Ease e, float t);
// Names as scene data and table tweens spell them ("linear", "easeOutSine", ...), matched without regard to
// case. "spring" is taken as easeOutElastic, the nearest curve we have. Unknown names give nullopt.
std::optional<Ease> easeByName(std::string_view name);
const char* easeName(Ease e);

}  // namespace mm::tween
