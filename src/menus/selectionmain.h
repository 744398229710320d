// The level selection screen. Its static fields are the level parameters that travel to the play scenes.
#pragma once
#include "platform/core/Behaviour.h"

class selectionmain : public mm::Behaviour {
    MM_BEHAVIOUR(selectionmain)
public:
    // -1 until a level is chosen; nothing resets them, so a replay plays the same level.
    static inline int numberOfCharacterApears = -1;
    static inline int numberOfItemsUsedForDrag = -1;
    static inline int selectedLevelNumber = -1;
    static inline int selectedTimeForThisLevel = -1;
};
