// The shop floor's countdown: shows minutes and seconds, ticks in the last third, and loses the play at 0.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mm {
class AudioSource;
}  // namespace mm
namespace mm::ui {
class Text;
}  // namespace mm::ui

class ShoppingTimeManager : public mm::Behaviour {
    MM_BEHAVIOUR(ShoppingTimeManager)
public:
    // Weak (Ref.h): checked on every use.
    mm::Ref<mm::ui::Text> timeTextPlace;
    int timeUsedInThisScene = 0;
    float timeRemaining = 0;
    float minutes = 0, seconds = 0;
    mm::Ref<mm::AudioSource> soundSource;
    bool stop = false;

    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    // "m:ss" as the label shows it; seconds are capped at 59 so the last half second of a minute never reads 60.
    static std::string format(float remaining);
};
