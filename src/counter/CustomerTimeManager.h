// The patience bar over the counter: 60 s per customer (or the level's own patience from the level table), a
// tick for the last third, the level lost at 0.
// The counter drives it only by showing (a customer arrives) and hiding (receipt in the purse, customer sent
// home) its object; hiding resets it to full.
// Scene: the bar's fill is the Image on the first child of this object; soundSource is the ticking source.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class CustomerTimeManager : public mm::Behaviour {
    MM_BEHAVIOUR(CustomerTimeManager)
public:
    static constexpr int kPatienceSeconds = 60;

    // Weak: the fill's and the sound's objects may be freed before this one's OnDisable when the scene goes.
    mm::Ref<mm::ui::Image> timeFillAmount;
    int timeUsedInThisScene = kPatienceSeconds;
    float timeRemaining = float(kPatienceSeconds);
    bool stop = true;  // idle while true
    mm::Ref<mm::AudioSource> soundSource;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    // Back to a full bar with no tick, without stopping it (the lollipop power-up).
    void refill();
};
