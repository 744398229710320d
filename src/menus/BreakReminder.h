// The play-time reminder, in every scene: it counts the time played into the settings store (Progress.h), and
// once a day's play reaches the grown-ups' chosen minutes it shows a gentle "time for a break" page over the
// game, which stands still under it (the page is the engine's modal root). Only a grown-up dismisses it,
// through the grown-up check; the next one comes after as many minutes more.
#pragma once
#include "platform/core/Behaviour.h"

namespace mm::ui {
class Text;
}  // namespace mm::ui

class GrownUpCheck;

class BreakReminder : public mm::Behaviour {
    MM_BEHAVIOUR(BreakReminder)
public:
    mm::GameObject* page = nullptr;  // authored inactive
    mm::ui::Text* message = nullptr;
    GrownUpCheck* grownUpCheck = nullptr;

    void Dismiss();  // the page's button: the check, then the game goes on

    void Update() override;
    void OnDestroy() override;
    void reflect(mm::Reflect& r) override;

private:
    void show(int minutes);
};
