// The scan, on the scanner's light "lid": when the light's contact box meets an object named "tag", the
// scanner snaps onto the tag, the light flashes and the beep plays; half a second later the light goes out
// and a reward plays; the scanner rests 0.5 s more, glides back to its rest place in 1 s, and then a price
// from 6 to 29 joins the customer's running total and the item is released for bagging. 2 s from contact to
// price.
//
// The counter (cashregister) arms the scanner for each item: Cash_drag and ScaleBtnEffect on "Scanner", a
// trigger BoxCollider on "lid". A scan takes each of them off again, so a contact while the scanner rests or
// returns finds no box and starts nothing. Neither looks at the game state.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class BarCodeScanner : public mm::Behaviour {
    MM_BEHAVIOUR(BarCodeScanner)
public:
    // Where the scanner sits on the tag, in the tag's space, and where it rests (world).
    static constexpr mm::Vec3 kOnTag{0.5625001f, 0.2625f, 0};
    static constexpr mm::Vec2 kRest{0.2379999f, -0.916f};
    static constexpr float kLightSeconds = 0.5f;

    void OnContactEnter(mm::GameObject& other) override;
    void StopLight();
    void Reached();
    void reflect(mm::Reflect& r) override;
};
