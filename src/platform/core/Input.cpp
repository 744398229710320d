#include "platform/core/Input.h"

namespace mm {

void Input::pointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
void Input::pointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void Input::pointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
void Input::backKey() { ++backQueued_; }

void Input::beginFrame() {
    back_ = backQueued_ > 0;
    if (backQueued_ > 0) --backQueued_;

    if (phase_ == PointerPhase::Up) phase_ = PointerPhase::None;
    if (phase_ == PointerPhase::Down) phase_ = PointerPhase::Held;

    // Moves are applied until the next press or release, which ends this frame's share of the queue.
    while (!queue_.empty()) {
        Event e = queue_.front();
        if (e.kind == Kind::Move) {
            position_ = e.at;
            queue_.pop_front();
            continue;
        }
        if (e.kind == Kind::Down) {
            if (down_) {  // a second press without a release: ignore it, one touch at a time
                queue_.pop_front();
                continue;
            }
            down_ = true;
            position_ = e.at;
            phase_ = PointerPhase::Down;
            queue_.pop_front();
            break;
        }
        // Up
        if (!down_) {
            queue_.pop_front();
            continue;
        }
        down_ = false;
        position_ = e.at;
        phase_ = PointerPhase::Up;
        queue_.pop_front();
        break;
    }
}

void Input::reset() { *this = Input(); }

}  // namespace mm
