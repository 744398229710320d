// Counters and flags the scenes share for the whole process; no scene object.
#pragma once
#include "platform/core/ProcessWide.h"

class GameManager {
public:
    static GameManager& Instance();
    static inline bool Ads_Intialize = true;  // the main menu still has to start the ad service

    int AdsCount = 1;          // level starts, for interstitial pacing
    int counter = 0;           // shop floors finished in this process
    int currentaddnumber = 0;  // working copy of "rateUsCheck"
    int totalsum = 0;          // scanner counter: prices scanned for the present customer

    // Back to a fresh process: at every engine reset.
    static void reset();
    static inline const mm::OnEngineReset resetAll{"GameManager", [] { reset(); }};

private:
    static inline GameManager* instance = nullptr;
};
