// The main menu's "leave the game?" dialog: the back key slides it in from (10, 0, 0) to (0, 0, 0).
// It is placed by world position, so it may be a world object or a UI panel under a canvas whose object is
// scaled to map world units onto reference pixels (the scene's choice; a canvas lays out by its own rules).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessWide.h"

class ExitDialog : public mm::Behaviour {
    MM_BEHAVIOUR(ExitDialog)
public:
    static inline bool exitcheck = false;  // the back key may open the dialog; the grown-ups' corner clears it
    static inline const mm::OnEngineReset resetExitcheck{"ExitDialog.exitcheck", [] { exitcheck = false; }};
    static inline const mm::Vec3 kHidden{10, 0, 0};
    static inline const mm::Vec3 kShown{0, 0, 0};

    mm::GameObject* start_Privacy = nullptr;
    mm::GameObject* privacy_Policy = nullptr;

    void BtnYes();
    void BtnNo();

    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;
};
