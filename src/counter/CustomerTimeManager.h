// The patience bar over the counter: 60 s per customer, a tick for the last third, the level lost at 0.
// The counter drives it only by showing (a customer arrives) and hiding (receipt in the purse, customer sent
// home) its object; hiding resets it to full.
// Scene: the bar's fill is the Image on the first child of this object; soundSource is the ticking source.
#pragma once
#include <memory>

#include "platform/core/Behaviour.h"

namespace mm {
class AudioSource;
}  // namespace mm
namespace mm::ui {
class Image;
}  // namespace mm::ui

class CustomerTimeManager : public mm::Behaviour {
    MM_BEHAVIOUR(CustomerTimeManager)
public:
    static constexpr int kPatienceSeconds = 60;

    mm::ui::Image* timeFillAmount = nullptr;
    int timeUsedInThisScene = kPatienceSeconds;
    float timeRemaining = float(kPatienceSeconds);
    bool stop = true;  // idle while true
    mm::AudioSource* soundSource = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    // Back to a full bar with no tick, without stopping it (the lollipop power-up).
    void refill();

private:
    // The fill's (and the sound's) objects may be freed before this one's OnDisable when the scene goes:
    // reach them only through their objects, while those are still there.
    mm::ui::Image* fill() const;
    mm::AudioSource* sound() const;
    void watchSound();
    std::weak_ptr<mm::GameObject> fillObject_;
    std::weak_ptr<mm::GameObject> soundObject_;
};
