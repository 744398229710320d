// Holds the overlay pages of a play scene; pages are shown by scaling to 1 and hidden by scaling to 0.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class MainScript : public mm::Behaviour {
    MM_BEHAVIOUR(MainScript)
public:
    static inline MainScript* instance = nullptr;
    mm::GameObject* startingPage = nullptr;
    mm::GameObject* PausePage = nullptr;
    mm::GameObject* WinningPage = nullptr;
    mm::GameObject* LosingPage = nullptr;
    std::string popUpSound;

    void Awake() override;
    void OnDestroy() override;
    void reflect(mm::Reflect& r) override;
};
