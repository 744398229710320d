// A small check that a grown-up, not the child, is at the screen: hold a button until its ring is full (three
// seconds). It stands in front of what only a grown-up should do: consent to personalised ads, or leave the game
// through a link. Letting go early, or the cancel button, fails it.
#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

namespace mm::ui {
class Button;
class Image;
}  // namespace mm::ui

class GrownUpCheck : public mm::Behaviour {
    MM_BEHAVIOUR(GrownUpCheck)
public:
    mm::ui::Button* holdButton = nullptr;  // the button to hold
    mm::ui::Image* ring = nullptr;         // fills as the button is held
    float holdSeconds = 3;

    // Shows the check (its object) and calls exactly one of the two once it is decided; the object hides first.
    // A second ask while one is open replaces the first, whose callbacks are dropped.
    void ask(std::function<void()> passed, std::function<void()> failed);
    bool asking() const { return asking_; }
    void Cancel();  // bound to the cancel button

    void Awake() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

private:
    void decide(bool passed);
    std::function<void()> passed_, failed_;
    float held_ = 0;
    bool holding_ = false;
    bool asking_ = false;
};

// Runs `action` when `check` passes and `otherwise` when it fails; with no check in the scene, `otherwise` at
// once, so nothing that needs a grown-up ever happens unchecked.
void afterGrownUpCheck(GrownUpCheck* check, std::function<void()> action, std::function<void()> otherwise);
