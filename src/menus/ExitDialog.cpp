/*
 * Slides the leave-the-game dialog in on the back key and out again on "no". Update listens only
 * while the static exitcheck is set and neither privacy page is up. Opening disables the menu
 * buttons and BtnNo enables them again. The dialog is moved aside, not deactivated, because its
 * own Update does the listening.
 */
#include "menus/ExitDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/tween/TweenTable.h"

using namespace mm;

MM_REGISTER(ExitDialog);

namespace {
void setMenuButtonsEnabled(bool on) {
    for (const char* name : {"Play", "privacybtn"})
        if (GameObject* o = GameObject::Find(name))
            if (auto* b = o->get<ToolkitButton>()) b->setEnabled(on);
}

void slideTo(GameObject* dialog, Vec3 to) {
    tween::moveTo(dialog, {{"position", to}, {"time", .3f}, {"easetype", "easeOutQuad"}});
}

bool shown(const GameObject* o) { return o && o->activeSelf(); }
}  // namespace

void ExitDialog::reflect(Reflect& r) {
    r.field("start_Privacy", start_Privacy);
    r.field("privacy_Policy", privacy_Policy);
    r.method("BtnYes", [this](const Arg&) { BtnYes(); });
    r.method("BtnNo", [this](const Arg&) { BtnNo(); });
}

// The flag is static and outlives the scene, so it is set afresh here in case the policy panel
// left it cleared.
void ExitDialog::Start() { exitcheck = true; }

void ExitDialog::Update() {
    if (!exitcheck || !Engine::get().input().backPressed()) return;
    if (shown(start_Privacy) || shown(privacy_Policy)) return;
    // A second back press while it is up repeats the same move and changes nothing.
    slideTo(gameObject(), kShown);
    setMenuButtonsEnabled(false);
}

void ExitDialog::BtnYes() { Engine::get().platform().quit(); }

void ExitDialog::BtnNo() {
    setMenuButtonsEnabled(true);
    slideTo(gameObject(), kHidden);
    exitcheck = true;
}
