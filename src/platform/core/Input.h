// The primary pointer and the back key, as the game sees them: exactly one pointer phase per frame.
// Screen positions are pixels with the origin at the bottom left, y up (the camera's screen space).
#pragma once
#include <deque>

#include "platform/core/Math.h"

namespace mm {

enum class PointerPhase { None, Down, Held, Up };

class Input {
public:
    // ---- what the game reads
    PointerPhase phase() const { return phase_; }
    bool wentDown() const { return phase_ == PointerPhase::Down; }
    bool held() const { return phase_ == PointerPhase::Down || phase_ == PointerPhase::Held; }
    bool released() const { return phase_ == PointerPhase::Up; }
    Vec2 pointerPosition() const { return position_; }
    bool backPressed() const { return back_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool on) { cursorVisible_ = on; }

    // ---- what backends feed, at any time between frames
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void backKey();

    // Engine: settle this frame's phase. A press and a release inside one frame become two frames.
    void beginFrame();
    void reset();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 at;
    };
    std::deque<Event> queue_;
    PointerPhase phase_ = PointerPhase::None;
    bool down_ = false;
    Vec2 position_{0, 0};
    bool back_ = false;
    int backQueued_ = 0;
    bool multiTouch_ = false;
    bool cursorVisible_ = true;
};

}  // namespace mm
