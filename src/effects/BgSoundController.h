// The background-music keeper: one for the whole process. The first one made keeps its object through every
// scene load, so the music on that object's AudioSource plays on without a break; a copy made when its scene
// is loaded again is switched off at once and destroyed, before its own source can sound.
// On its object the keeper comes before the AudioSource, so that its Awake runs first.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ProcessWide.h"

class BgSoundController : public mm::Behaviour {
    MM_BEHAVIOUR(BgSoundController)
public:
    static inline BgSoundController* instance = nullptr;
    static inline const mm::OnEngineReset resetInstance{"BgSoundController.instance", [] { instance = nullptr; }};

    void Awake() override;
    void OnDestroy() override;
};
