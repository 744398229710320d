/*
 * Turns touch steps on a world object into clicks, and tints its Sprite by the enabled flag. A
 * touch down sets pressed_; the touch up clears it and calls click() if the pointer is still over
 * the collider. The tint is checked on activity changes and again by the toolkit's Late phase
 * system.
 */
#include "platform/toolkit/ToolkitButton.h"

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/toolkit/SpriteAnimator.h"

namespace mm {

ToolkitButton::ToolkitButton() {
    watchBindings(&onClick);
    toolkit::install();  // a button that starts disabled must still turn grey
}

ToolkitButton::ToolkitButton(const ToolkitButton& o) : Behaviour(o), onClick(o.onClick), disabledTint(o.disabledTint) {
    // The address registered is that of this object's own onClick, so a copy needs its own call,
    // matched by the one in the destructor.
    watchBindings(&onClick);
}

ToolkitButton::~ToolkitButton() { unwatchBindings(&onClick); }

void ToolkitButton::Awake() {
    if (!gameObject()->get<Collider>())
        log("ToolkitButton on \"" + gameObject()->path() + "\" has no collider, so it can't be touched");
}

void ToolkitButton::OnTouchDown() { pressed_ = true; }

void ToolkitButton::OnTouchUp() {
    if (!pressed_) return;
    pressed_ = false;
    bool over = true;  // without a camera there is no telling; the release counts
    if (const Camera* cam = Camera::main()) {
        const Vec3 w = cam->screenToWorld({Engine::get().input().pointerPosition(), 0});
        const auto* col = gameObject()->get<Collider>();
        // With a camera but no collider, the release doesn't count.
        over = col && col->containsPoint({w.x, w.y});
    }
    if (over) click();
}

void ToolkitButton::click() {
    call(onClick);
    const auto calls = listeners_;  // a listener may add or remove listeners
    for (auto& fn : calls) fn();
}

void ToolkitButton::syncTint() {
    auto* s = gameObject() ? gameObject()->get<Sprite>() : nullptr;
    const bool want = !enabled();
    // Acting only on a change keeps the tint from being applied twice: 0.5 on 0.5 would give 0.25,
    // and savedColor_ would hold the grey. A colour set while greyed is replaced by the saved one
    // on enabling.
    if (!s || want == greyed_) return;
    if (want) {
        savedColor_ = s->color;
        s->color = {savedColor_.r * disabledTint.r, savedColor_.g * disabledTint.g, savedColor_.b * disabledTint.b,
                    savedColor_.a * disabledTint.a};
    } else {
        s->color = savedColor_;
    }
    greyed_ = want;
}

void ToolkitButton::onActivityChanged(bool nowActive) {
    Behaviour::onActivityChanged(nowActive);
    if (!nowActive) pressed_ = false;  // the release won't reach us
    syncTint();
}

void ToolkitButton::reflect(Reflect& r) {
    reflectBindings(r, "onClick", onClick);
    r.field("disabledTint", disabledTint);
}

}  // namespace mm
