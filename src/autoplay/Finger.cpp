/*
 * Queues a finger's gestures as small steps and plays them into Input as frames go by. The
 * planning calls append to one queue and touch no input; beforeFrame takes steps from its front,
 * keeping the finger's last place and whether it is down. A press, move, lift or back key ends the
 * frame's turn, while a finished wait or hold lets the next step go at once.
 */
#include "autoplay/Finger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace mm::autoplay {

Finger::Finger(Engine& engine) : input_(&engine.input()) {}

void Finger::beforeFrame(float dt) {
    if (input_) beforeFrame(*input_, dt);
}

void Finger::tap(Vec2 at) {
    down(at);
    up();
}

void Finger::drag(Vec2 from, Vec2 to, float seconds) {
    // The default 0.25 s gives 15 moves, and even a zero-length drag gets two.
    down(from);
    // A move every frame-ish: the game's drop tests run on each drag frame.
    const int n = std::max(2, int(std::lround(seconds * 60)));
    for (int i = 1; i <= n; ++i) moveTo(from + (to - from) * (float(i) / float(n)));
    wait(0.1f);
    up();
}

void Finger::down(Vec2 at) { steps_.push_back({Step::Kind::Down, at, 0, {}}); }
void Finger::moveTo(Vec2 at) { steps_.push_back({Step::Kind::Move, at, 0, {}}); }
void Finger::up() { steps_.push_back({Step::Kind::Up, {0, 0}, 0, {}}); }
void Finger::back() { steps_.push_back({Step::Kind::Back, {0, 0}, 0, {}}); }
void Finger::wait(float seconds) { steps_.push_back({Step::Kind::Wait, {0, 0}, seconds, {}}); }
void Finger::holdUntil(std::function<bool()> done) {
    steps_.push_back({Step::Kind::Until, {0, 0}, 0, std::move(done)});
}

// The lift is queued, so after clearing with the finger down idle() stays false until the next
// beforeFrame, which lifts at the last place handed over. Resetting waited_ keeps a half-done wait
// from shortening the next one.
void Finger::clear() {
    steps_.clear();
    waited_ = 0;
    if (down_) up();
}

void Finger::beforeFrame(Input& input, float dt) {
    while (!steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
            case Step::Kind::Down:
                at_ = s.at;
                down_ = true;
                input.pointerDown(at_);
                steps_.pop_front();
                return;
            case Step::Kind::Move:
                at_ = s.at;
                input.pointerMove(at_);
                steps_.pop_front();
                return;
            case Step::Kind::Up:
                down_ = false;
                input.pointerUp(at_);
                steps_.pop_front();
                return;
            case Step::Kind::Back:
                input.backKey();
                steps_.pop_front();
                return;
            case Step::Kind::Wait:
                // The small margin absorbs rounding in the summed frame times.
                if (waited_ + 1e-6f >= s.seconds) {
                    waited_ = 0;
                    steps_.pop_front();
                    continue;  // nothing to hand over: the next step may go this frame
                }
                waited_ += dt;
                return;
            case Step::Kind::Until:
                if (s.done()) {
                    steps_.pop_front();
                    continue;
                }
                return;
        }
    }
}

}  // namespace mm::autoplay
