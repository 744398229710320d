// The game's process-wide values go back to a fresh start whenever the engine is reset (tests do it
// before each case), so no test sees what another left behind.
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/UIFunctions.h"
#include "menus/selectionmain.h"
#include "platform/core/Engine.h"
#include "shopping/ShoppingScene.h"

namespace {
void resetProcessState() {
    GamePlay::gameStates = GameState::Start;
    UIFunctions::previousGameSate = GameState::Start;
    selectionmain::numberOfCharacterApears = -1;
    selectionmain::numberOfItemsUsedForDrag = -1;
    selectionmain::selectedLevelNumber = -1;
    selectionmain::selectedTimeForThisLevel = -1;
    ShoppingScene::arrayOfCharacterNumberUsed.clear();
    ShoppingScene::arrayOfItemsOfCharacter.clear();
    ShoppingScene::numberOfStarsEarned = 0;
    GameManager::reset();
}

const bool registered = [] {
    mm::Engine::get().addResetHook("game-process-state", resetProcessState);
    return true;
}();
}  // namespace
