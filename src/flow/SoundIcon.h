// The sound button's picture: the volume belongs to the process, so a newly loaded scene shows the
// sound-off mark as the volume is, not as the scene was drawn.
#pragma once
#include "platform/core/Behaviour.h"

class SoundIcon : public mm::Behaviour {
    MM_BEHAVIOUR(SoundIcon)
public:
    mm::GameObject* soundOffMark = nullptr;

    void Start() override;
    void reflect(mm::Reflect& r) override;
};
