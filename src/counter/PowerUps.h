// The counter's two power-ups, bound to its lollipop and robot buttons (onClick: UseLollipop, UseRobot).
// Lollipop: the current customer's patience bar is full again. Robot: the price of the item waiting on the
// belt is keyed into the calculator for the player (the plus or equal key is still the player's).
// Each use takes one from "LollipopCount" or "RobotCount"; a button with none left is not interactable and
// its count label (the Text on the button's first child) reads "0".
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ProcessWide.h"

class PowerUps : public mm::Behaviour {
    MM_BEHAVIOUR(PowerUps)
public:
    static inline PowerUps* instance = nullptr;
    static inline const mm::OnEngineReset resetInstance{"PowerUps.instance", [] { instance = nullptr; }};

    // ---- scene editor: objects with a UI Button, the count label on the first child
    mm::GameObject* lollipopButton = nullptr;
    mm::GameObject* robotButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    // True when the power-up was used (and one taken from its count).
    bool UseLollipop();
    bool UseRobot();
    // Count labels and interactable flags from the stored counts.
    void refresh();

private:
    static bool takeOne(const std::string& key);
    static void show(mm::GameObject* button, int count);
};
