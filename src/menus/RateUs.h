// The rate-us box of the shop floor: yes opens the game's store page once and for all (after the grown-up check;
// failing it is a no), no just closes it.
#pragma once
#include <string>

#include "flow/BuildSettings.h"
#include "platform/core/Behaviour.h"

class GrownUpCheck;

class RateUs : public mm::Behaviour {
    MM_BEHAVIOUR(RateUs)
public:
    mm::GameObject* rateUsBox = nullptr;
    mm::GameObject* nextBtn = nullptr;
    std::string rateUsLink = build::storeId;  // the build's application id in the store
    GrownUpCheck* grownUpCheck = nullptr;     // stands before the store page: a link leaves the game

    void BtnYes();
    void BtnNo();
    void reflect(mm::Reflect& r) override;

private:
    void rate();
    void closeBox();
};
