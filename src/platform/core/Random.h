// The one random generator of the game; seeded so that every run can be repeated.
#pragma once
#include <cstdint>
#include <functional>

namespace mm::Random {

void seed(std::uint64_t s);
std::uint64_t currentSeed();
// Integer draw over the half-open range [a, bExclusive); returns a when the range is empty.
int range(int a, int bExclusive);
// Real draw over the closed range [a, b].
float range(float a, float b);

// Tests: integer draws answered by `draw` instead of the generator, so a case can say what the dice showed.
// nullptr (and seed()) goes back to the generator.
using IntegerSource = std::function<int(int a, int bExclusive)>;
void answerIntegers(IntegerSource draw);

}  // namespace mm::Random
