// The title screen: the title and the play button fly in, the first-start privacy notice, the shield's way into
// the grown-ups' corner (through the grown-up check), and starting the ad service once the notice has been
// acknowledged.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class GrownUpCheck;

class mainmenu : public mm::Behaviour {
    MM_BEHAVIOUR(mainmenu)
public:
    static inline const std::string PRIVACY = "PRIVACY";  // settings key of the acknowledged notice

    mm::GameObject* start_Privacy = nullptr;    // first-start notice, authored inactive
    mm::GameObject* privacyBtnCheck = nullptr;  // the grown-ups' corner (with the policy), authored inactive
    GrownUpCheck* grownUpCheck = nullptr;       // stands before consent to personalised ads and the corner

    void PlayBtn();
    void privacyBtn();
    void okBtn();
    void PrivacyOk();
    void Aajabtnz();  // completion of the title's tween: the play button follows

    void Start() override;
    void reflect(mm::Reflect& r) override;

private:
    void acknowledge(bool consent);
};
