#include "platform/core/Random.h"

#include <random>

namespace mm::Random {
namespace {
std::uint64_t g_seed = 1;
IntegerSource& answers() {
    static IntegerSource given;
    return given;
}
std::mt19937_64& engine() {
    static std::mt19937_64 e(g_seed);
    return e;
}
}  // namespace

void answerIntegers(IntegerSource draw) { answers() = std::move(draw); }

void seed(std::uint64_t s) {
    answers() = nullptr;
    g_seed = s;
    engine().seed(s);
}
std::uint64_t currentSeed() { return g_seed; }

int range(int a, int bExclusive) {
    if (bExclusive <= a + 1) return a;
    if (answers()) return answers()(a, bExclusive);
    // Our own mapping rather than std::uniform_int_distribution, whose output differs between standard libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(bExclusive) - a);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = engine()();
    while (v >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(v % span));
}

float range(float a, float b) {
    if (b <= a) return a;
    // 24 random bits over [0, 2^24] inclusive so both ends can come up.
    const std::uint64_t v = engine()() % ((1u << 24) + 1);
    return a + (b - a) * static_cast<float>(static_cast<double>(v) / double(1u << 24));
}

}  // namespace mm::Random
