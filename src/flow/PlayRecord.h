// What a play carries from scene to scene, owned here: the level parameters the selection screen (or the level
// table) chose, and the shop floor's hand-over record with the stars it earned, read by the checkout and the
// winning page. The scenes' documented statics (selectionmain::selectedLevelNumber,
// ShoppingScene::numberOfStarsEarned, ...) are names for these, so flow never reaches up to a scene class.
#pragma once
#include <string>
#include <vector>

#include "platform/core/ProcessWide.h"

namespace flow {

struct PlayRecord {
    // -1 until a level is chosen; no scene resets them, so a replay plays the same level. Written only by
    // chooseLevel and chooseLevelNumber.
    static inline int numberOfCharacterApears = -1;
    static inline int numberOfItemsUsedForDrag = -1;
    static inline int selectedLevelNumber = -1;
    static inline int selectedTimeForThisLevel = -1;
    static inline const mm::OnEngineReset resetLevel{"PlayRecord.level", [] {
                                                         numberOfCharacterApears = numberOfItemsUsedForDrag =
                                                             selectedLevelNumber = selectedTimeForThisLevel = -1;
                                                     }};
    // What a level button copies (its customers, list length and time), and the level number the screen stores.
    static void chooseLevel(int customers, int items, int seconds) {
        numberOfCharacterApears = customers;
        numberOfItemsUsedForDrag = items;
        selectedTimeForThisLevel = seconds;
    }
    static void chooseLevelNumber(int level) { selectedLevelNumber = level; }

    // The hand-over record: the shop floor's customers and their lists, in order, and the stars it earned.
    static inline std::vector<int> arrayOfCharacterNumberUsed;
    static inline std::vector<std::vector<std::string>> arrayOfItemsOfCharacter;
    static inline int numberOfStarsEarned = 0;
    static inline const mm::OnEngineReset resetRecord{"PlayRecord.handOver", [] {
                                                          arrayOfCharacterNumberUsed.clear();
                                                          arrayOfItemsOfCharacter.clear();
                                                          numberOfStarsEarned = 0;
                                                      }};
};

}  // namespace flow
