// One level button of the selection screen: open or locked by the stored "level", its stars from the store,
// and on press it hands its level's values to the play scenes.
//
// The five level values come from the level table (scenes/levels.json) by `levelNumber`: at Start each of them
// that the scene left unset (-1, or an empty key) is taken from the table's row, and the star key is
// "level" + levelNumber + "star". A value the scene does set wins, so a scene can still tune one button.
// A button whose unlockMeAt is still unset stays locked: no level is opened by a missing row.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class Buttonlogic : public mm::Behaviour {
    MM_BEHAVIOUR(Buttonlogic)
public:
    static constexpr int kUnset = -1;

    int levelNumber = 0;  // the row of the level table this button stands for; 0: none
    int unlockMeAt = kUnset;
    std::string UnlockStarKeyValueName;
    int characterInScene = kUnset;
    int NoOfitemsToDragInScene = kUnset;
    int playingTimeInScene = kUnset;
    mm::GameObject* lockImage = nullptr;
    std::vector<mm::GameObject*> arrayOfYellowStars = std::vector<mm::GameObject*>(3, nullptr);

    void GoToGamePlayScene();

    void Start() override;
    void reflect(mm::Reflect& r) override;

private:
    void fillFromLevelTable();
};
