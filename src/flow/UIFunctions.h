// Handlers of the in-game buttons: navigation, start, pause and resume, sound, power-up purchases.
#pragma once
#include <string>

#include "flow/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ProcessWide.h"

class UIFunctions : public mm::Behaviour {
    MM_BEHAVIOUR(UIFunctions)
public:
    static inline GameState previousGameSate = GameState::Start;
    static inline const mm::OnEngineReset resetPrevious{"UIFunctions.previousGameSate",
                                                        [] { previousGameSate = GameState::Start; }};
    // A play that ends under the pause page (the last customer walked off) resumes into its end, not into Playing.
    static void resumeInto(GameState s) { previousGameSate = s; }

    void GoToSelectionSceneButton();
    void GoToMainSceneButton();
    void GoToShoppingSceneButton();
    void StartGamePlayScene();
    void SoundOnOffButton(mm::GameObject* soundOffMark);
    void BuyRobotPowerButton(int price);
    void BuyLollipopoPowerButton(int price);
    void pauseGameButton();
    // Leaving the game mid-play pauses it as the pause button would; coming back leaves the page up.
    void OnApplicationPause(bool paused) override;
    void resumeGameButton();
    void reflect(mm::Reflect& r) override;

    // The shop floor, which sends its first customer in once the start page has gone; set while it is loaded.
    static inline mm::Behaviour* shopFloor = nullptr;

private:
    void buyPowerUp(int price, const std::string& countKey);
};

// Kept for the scenes that carry it; it does nothing.
class TimeHandler : public mm::Behaviour {
    MM_BEHAVIOUR(TimeHandler)
public:
    float f_Seconds = 50, f_Munites = 0, f_Miliseconds = 0;
    void reflect(mm::Reflect& r) override {
        r.field("f_Seconds", f_Seconds);
        r.field("f_Munites", f_Munites);
        r.field("f_Miliseconds", f_Miliseconds);
    }
};
