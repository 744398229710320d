// The one random generator of the game; seeded so that every run can be repeated.
#pragma once
#include <cstdint>

namespace mm::Random {

void seed(std::uint64_t s);
std::uint64_t currentSeed();
// Integer draw over the half-open range [a, bExclusive); returns a when the range is empty.
int range(int a, int bExclusive);
// Real draw over the closed range [a, b].
float range(float a, float b);

}  // namespace mm::Random
