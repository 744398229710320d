// The autoplayer's one finger: presses, moves and lifts queued as steps and handed to Input between frames,
// the way a backend hands over a real finger. One step a frame at most, so Input sees each phase.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace mm {
class Engine;
class Input;
}  // namespace mm

namespace mm::autoplay {

class Finger {
public:
    Finger() = default;
    // A finger on this engine's input: beforeFrame(dt) hands its steps there.
    explicit Finger(Engine& engine);

    // ---- what the player plans
    void tap(Vec2 at);
    // Down at `from`, a finger's sweep to `to` over `seconds`, a moment's rest there, then up.
    void drag(Vec2 from, Vec2 to, float seconds = 0.25f);
    void down(Vec2 at);
    void moveTo(Vec2 at);
    void up();
    void back();
    void wait(float seconds);
    // Held until `done` says so (checked once a frame): walking buttons.
    void holdUntil(std::function<bool()> done);
    void clear();  // forget the plan; a finger still down is lifted first

    bool idle() const { return steps_.empty(); }
    bool isDown() const { return down_; }

    // ---- the frame loop: called once before each frame with that frame's time
    void beforeFrame(Input& input, float dt);
    void beforeFrame(float dt);

private:
    struct Step {
        enum class Kind { Down, Move, Up, Back, Wait, Until } kind;
        Vec2 at{0, 0};
        float seconds = 0;
        std::function<bool()> done;
    };
    Input* input_ = nullptr;
    std::deque<Step> steps_;
    Vec2 at_{0, 0};
    bool down_ = false;
    float waited_ = 0;
};

}  // namespace mm::autoplay
