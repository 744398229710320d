// The calculator checkout's tests' fixture: one counter scene built in code.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "counter/Cash_drag.h"
#include "counter/CounterFixture.h"
#include "platform/core/Random.h"
#include "platform/scene_data/SceneData.h"
#include "platform/tween/TweenTable.h"

namespace mm {
namespace counter_tests {

using test::CounterFixture;

class CounterTest : public ::testing::Test {
protected:
    CounterFixture f;
    CashRegisterScene& c() { return *f.counter; }
    GameState state() const { return GamePlay::gameStates; }
    // One customer with the given items, priced as given (labels set after the counter drew its prices).
    void oneCustomer(const std::vector<std::pair<std::string, int>>& priced) {
        std::vector<std::string> names;
        for (auto& [n, p] : priced) names.push_back(n);
        CounterFixture::handOver({{0, names}});
        f.build();
        f.start();
        for (auto& [n, p] : priced) CounterFixture::setPrice(f.item(n), p);
        f.walkIn();
    }
    bool handShown() const { return f.counter->indicator->activeSelf(); }
};

inline void expectNear(Vec3 got, Vec3 want, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

}  // namespace counter_tests
using namespace counter_tests;
}  // namespace mm
