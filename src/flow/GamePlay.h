// The play state machine: writing a state may bring up one of the overlay pages.
#pragma once
#include "flow/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ProcessWide.h"

class GamePlay : public mm::Behaviour {
    MM_BEHAVIOUR(GamePlay)
public:
    static inline GamePlay* instance = nullptr;
    static inline GameState gameStates = GameState::Start;  // kept across scene loads
    static inline const mm::OnEngineReset resetState{"GamePlay.gameStates", [] { gameStates = GameState::Start; }};

    static GameState GameStates() { return gameStates; }
    // Stores the value, then starts the page routine of Start, Win or ShoppingLose (a new one on every write).
    static void GameStates(GameState value);

    void Awake() override;
    void OnDestroy() override;

    mm::Routine StartingState();
    mm::Routine WinningStateState();
    mm::Routine ShoppingLosingStateState();
};
