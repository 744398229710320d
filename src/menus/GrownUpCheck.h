// A check that a reading grown-up, not the child, is at the screen. The task is written in words and new each
// time ("Tap the numbers: seven, two, five, one"); the ten digit keys stand in a new shuffled order. A press on
// the wrong key, or anywhere else on the check, ends it as a no, and so does the cancel button: a child who taps
// about, or holds the biggest button, never gets through. It stands in front of what only a grown-up should do:
// consent to personalised ads, leaving the game through a link, the grown-ups' corner and resetting progress.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace mm::ui {
class Button;
class Text;
}  // namespace mm::ui

class GrownUpCheck : public mm::Behaviour {
    MM_BEHAVIOUR(GrownUpCheck)
public:
    static constexpr int kKeys = 10;

    mm::ui::Text* task = nullptr;       // the task, in words
    std::vector<mm::ui::Button*> keys;  // ten keys; each shows its digit on the label of its first child
    int numbers = 4;                    // digits to tap, 1 to 10, each once

    // Shows the check (its object) with a new task, and calls exactly one of the two once it is decided; the
    // object hides first. A second ask while one is open replaces the first, whose callbacks are dropped.
    void ask(std::function<void()> passed, std::function<void()> failed);
    bool asking() const { return asking_; }
    void Cancel();  // bound to the cancel button

    // "seven"; the words the task is written in.
    static std::string word(int digit);

    void Awake() override;
    // A press this frame that no key took (the backdrop, the box, anywhere) is a no. Keys take theirs in the
    // input phase, before this.
    void Update() override;
    void reflect(mm::Reflect& r) override;

private:
    void pressedKey(int key);
    void decide(bool passed);
    std::function<void()> passed_, failed_;
    std::array<int, kKeys> digitOnKey_{};
    std::vector<int> answer_;
    std::size_t tapped_ = 0;
    bool asking_ = false;
    bool keyPressed_ = false;  // this frame
};

// Runs `action` when `check` passes and `otherwise` when it fails; with no check in the scene, `otherwise` at
// once, so nothing that needs a grown-up ever happens unchecked.
void afterGrownUpCheck(GrownUpCheck* check, std::function<void()> action, std::function<void()> otherwise);
