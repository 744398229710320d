// The grown-ups' corner on the title screen, opened from the shield through the grown-up check (mainmenu): the
// music and effects volumes, relaxed play, the play-time reminder, the checkout, ad choices and the privacy
// policy (the consent panel's), the language, the money, the child's progress, and "start again" behind the
// check and a second yes. Every choice is stored at once (GrownUpSettings.h, Checkout.h, Language.h, Money.h);
// nothing leaves the device.
#pragma once
#include "platform/core/Behaviour.h"

namespace mm::ui {
class Text;
}  // namespace mm::ui

class GrownUpCheck;

class GrownUpsCorner : public mm::Behaviour {
    MM_BEHAVIOUR(GrownUpsCorner)
public:
    mm::ui::Text* musicText = nullptr;  // "75%"
    mm::ui::Text* effectsText = nullptr;
    mm::ui::Text* relaxedText = nullptr;   // "On" / "Off"
    mm::ui::Text* breakText = nullptr;     // "Off" / "30 min"
    mm::ui::Text* checkoutText = nullptr;  // "Calculator" / "Scanner"
    mm::ui::Text* languageText = nullptr;  // "Language: English"
    mm::ui::Text* moneyText = nullptr;     // "$ Dollar"
    mm::ui::Text* progressText = nullptr;
    mm::GameObject* confirmPanel = nullptr;  // "start again?", authored inactive
    GrownUpCheck* grownUpCheck = nullptr;

    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleRelaxed();
    void NextBreak();
    void NextCheckout();
    void NextLanguage();       // the next of the game's languages, stored; every label says it at once
    void NextMoney();          // the next of the game's monies, stored; the checkout pays in it from then on
    void StartAgain();         // the check, then the confirmation
    void ConfirmStartAgain();  // the confirmation's yes
    void CancelStartAgain();

    void OnEnable() override;  // shown: the labels as stored
    void reflect(mm::Reflect& r) override;

private:
    void refresh();
    void stepVolume(bool music, int step);
};
