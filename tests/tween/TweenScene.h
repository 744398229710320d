// The tween tests' fixture: objects built in code and stepped with fixed frame times.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTable.h"

using namespace mm;
namespace tw = mm::tween;
using tw::Ease;
using tw::LoopType;

namespace tween_tests {

// Sixty of these steps make one second, so a 1 s tween is half-way after 30 and ends on the 60th.
constexpr float kFrame = 1.f / 60;

inline void steps(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::get().step(dt);
}

// Records every completion called on it by name.
class Receiver : public Behaviour {
    MM_BEHAVIOUR(Receiver)
public:
    std::vector<Arg> calls;
    void reflect(Reflect& r) override {
        // Keeps the argument itself and not a text form, so a test can check its type as well as
        // its value.
        r.method("Reached", [this](const Arg& a) { calls.push_back(a); });
    }
};

// Resets the engine before and after each test, so tweens and objects don't leak into the next
// one. The sink is added after the first reset and removed before the last, so `log` holds what
// the test itself caused. A test that resets the engine midway must make new objects and leave
// `obj` alone.
class TweenScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        log = std::make_shared<CaptureSink>();
        Log::addSink(log);
        obj = Engine::get().createObject("Box");
    }
    void TearDown() override {
        Log::removeSink(log);
        Engine::get().reset();
    }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        return Engine::get().createObject(name, parent);
    }
    std::shared_ptr<CaptureSink> log;
    GameObject* obj = nullptr;
};

}  // namespace tween_tests
using namespace tween_tests;
