// What the play scenes with a finger on their objects share: their three touch steps, called by the engine's
// pointer route (only for presses no UI button took) while the game is Playing, at most one a frame; and the
// drag bookkeeping: one object held at a time, grabbed under the finger, following it at the offset it was
// grabbed with, tested against a drop target on every drag frame, and put back where it was grabbed when let
// go anywhere else. Each scene keeps its own steps (what a grab pauses, what a drop starts); the fields below
// carry the names the scenes document.
#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace mm {
class Camera;
}  // namespace mm

namespace flow {

class TouchScene : public mm::Behaviour {
public:
    mm::Camera* myCamera = nullptr;          // the scene camera, set by the scene's Start
    mm::GameObject* selectedItem = nullptr;  // held now; none when nothing is
    mm::Vec3 location{0, 0, 0};              // world point of the last touch-down, z 0
    mm::Vec3 previousPosition{0, 0, 0};      // where the held object was grabbed
    mm::Vec3 offset{0, 0, 0};                // held object's position minus the world point under the finger
    mm::Vec3 curScreenPoint{0, 0, 0};        // last drag position, screen pixels, z 0
    mm::Vec3 curPosition{0, 0, 0};           // the held object's position after the last drag

    // Touch went down, was released, is held: the scene's own steps.
    virtual void OnTouchBegin() = 0;
    virtual void OnTouchMoved() = 0;
    virtual void OnTouchEnded() = 0;

    void OnPointerDown() final;
    void OnPointerHeld() final;
    void OnPointerUp() final;

protected:
    // location := the touch point in the world, z 0; false without a camera.
    bool touchDown();
    // Holds obj: previousPosition, sorting order + 100 (drawn over everything), offset to the finger.
    void grab(mm::GameObject* obj);
    // Moves the held object under the finger (curScreenPoint, curPosition); false when nothing is held.
    bool follow();
    // The held object's position lies in the area's sprite box (the trolley), or its sprite box meets the
    // area's (the bag, the purse: touching faces count). False when either has no sprite.
    bool heldInside(const mm::GameObject* area) const;
    bool heldOverlaps(const mm::GameObject* area) const;
    // A drop: the held object leaves the finger for its drop steps; returns it.
    mm::GameObject* drop();
    // Let go without a drop: sorting order - 100, back to previousPosition, nothing held; false when nothing was.
    bool putBack();
};

// The looping hand that points at a drop target: shown at `from`, turned to `degrees` when given, moving to
// `to` in 0.5 s over and over, each time from `from`. Its earlier loops are killed, not left paused.
void showIndicator(mm::GameObject* hand, mm::Vec3 from, mm::Vec3 to, std::optional<float> degrees = {});
// Hidden, its loop paused.
void hideIndicator(mm::GameObject* hand);
// A customer figure's animator flag "Walking".
void setWalking(mm::GameObject* figure, bool on);

}  // namespace flow
