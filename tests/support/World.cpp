/*
 * Brings the one shared engine to a fresh state for a test and steps it by hand. The constructor
 * gives it this object's platform and log sink, and the destructor resets it. A pointer call feeds
 * the input, then runs a frame so that the engine sees it; a tap therefore takes two.
 */
#include "support/World.h"

#include <cmath>

#include "platform/BuiltInComponents.h"
#include "platform/ui/Texts.h"

namespace mm::test {

World::World(Vec2 screen) : platform_(screen), capture_(std::make_shared<CaptureSink>()) {
    registerBuiltInComponents();
    Engine::get().setPlatform(&platform_);
    Engine::get().reset();
    // The words of a fresh run on the game's scenes: English.
    texts::ensureLoaded(std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes" / "texts");
    Log::clearSinks();
    Log::addSink(capture_);
}

World::~World() {
    Engine::get().reset();
    Log::clearSinks();
}

void World::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Engine::get().step(dt);
}

// Taking off 1e-4 before rounding up stops float noise from adding a frame: 0.5 s at 1/60 stays 30
// frames even if the division gives slightly more than 30.
void World::seconds(float s, float dt) { frames(int(std::ceil(s / dt - 1e-4f)), dt); }

void World::tapScreen(Vec2 at) {
    pressScreen(at);
    releaseScreen(at);
}
void World::pressScreen(Vec2 at) {
    Engine::get().input().pointerDown(at);
    frames(1);
}
void World::dragScreen(Vec2 to) {
    Engine::get().input().pointerMove(to);
    frames(1);
}
void World::releaseScreen(Vec2 at) {
    Engine::get().input().pointerUp(at);
    frames(1);
}

}  // namespace mm::test
