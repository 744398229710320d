// A headless engine for tests and benchmarks: fresh state, a recording platform, a captured log,
// and frames of a fixed length.
#pragma once
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessPlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mm::test {

class World {
public:
    explicit World(Vec2 screen = {1200, 800});
    ~World();
    World(const World&) = delete;

    Engine& engine() { return Engine::get(); }
    HeadlessPlatform& platform() { return platform_; }
    CaptureSink& log() { return *capture_; }

    void frames(int n, float dt = 1.f / 60);
    // Steps until `seconds` of game time have passed (rounded up to whole frames).
    void seconds(float s, float dt = 1.f / 60);
    // Pointer in screen pixels (origin bottom left); each call is one frame.
    void tapScreen(Vec2 at);
    void pressScreen(Vec2 at);
    void dragScreen(Vec2 to);
    void releaseScreen(Vec2 at);

private:
    HeadlessPlatform platform_;
    std::shared_ptr<CaptureSink> capture_;
};

}  // namespace mm::test
