// The winning page's way on: its next button plays the level after the one won, as that level's button on the
// selection would (the level parameters from the table, the loading bar, the interstitial's pacing), while the
// level is open. After the last level, or with the next one still shut, the button is hidden.
#pragma once
#include "platform/core/Behaviour.h"

class NextLevel : public mm::Behaviour {
    MM_BEHAVIOUR(NextLevel)
public:
    mm::GameObject* nextButton = nullptr;  // shown only while there is an open level to go on to
    mm::GameObject* Loading = nullptr;     // overlay shown while the bar fills; authored inactive
    mm::GameObject* fill = nullptr;        // its bar

    // The level after the one played, when the table has it and "level" has opened it; 0 otherwise.
    static int nextOpenLevel();
    void NextLevelButton();

    void Update() override;
    void reflect(mm::Reflect& r) override;

private:
    bool loading_ = false;
    float fillWidth_ = 0;
};
