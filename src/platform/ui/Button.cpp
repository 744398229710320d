#include "platform/ui/Button.h"

#include <set>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace mm {

namespace {
// Leaked on purpose: components may be destroyed by the engine's own static teardown, after function statics.
std::set<std::vector<MethodBinding>*>& watched() {
    static auto* s = new std::set<std::vector<MethodBinding>*>;
    return *s;
}

void forget(GameObject& gone) {
    for (auto* list : watched())
        for (MethodBinding& b : *list) {
            if (b.target == &gone) b.target = nullptr;
            if (auto* o = std::get_if<GameObject*>(&b.arg); o && *o == &gone) *o = nullptr;
        }
}
}  // namespace

void watchBindings(std::vector<MethodBinding>* list) {
    static const bool listening = [] {
        Engine::get().addDestroyListener("bindings", forget);
        return true;
    }();
    (void)listening;
    watched().insert(list);
}

void unwatchBindings(std::vector<MethodBinding>* list) { watched().erase(list); }

}  // namespace mm

namespace mm::ui {

Button::Button() {
    watchBindings(&onClick);
    watchBindings(&onPress);
    watchBindings(&onRelease);
}

Button::Button(const Button& o)
    : Component(o),
      interactable(o.interactable),
      onClick(o.onClick),
      onPress(o.onPress),
      onRelease(o.onRelease),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {
    watchBindings(&onClick);
    watchBindings(&onPress);
    watchBindings(&onRelease);
}

Button::~Button() {
    unwatchBindings(&onClick);
    unwatchBindings(&onPress);
    unwatchBindings(&onRelease);
}

void Button::removeAllListeners() {
    clickListeners_.clear();
    pressListeners_.clear();
    releaseListeners_.clear();
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    if (pressed_ && over_) return pressedColor;
    return normalColor;
}

namespace {
void fire(const std::vector<MethodBinding>& bindings, const std::vector<std::function<void()>>& listeners) {
    call(bindings);
    const auto calls = listeners;  // a listener may add or remove listeners
    for (auto& fn : calls) fn();
}
}  // namespace

void Button::click() { fire(onClick, clickListeners_); }

void Button::press() {
    pressed_ = true;
    over_ = true;
    fire(onPress, pressListeners_);
}

void Button::release() {
    pressed_ = false;
    over_ = false;
    fire(onRelease, releaseListeners_);
}

void Button::reflect(Reflect& r) {
    r.field("interactable", interactable);
    reflectBindings(r, "onClick", onClick);
    reflectBindings(r, "onPress", onPress);
    reflectBindings(r, "onRelease", onRelease);
    r.field("normalColor", normalColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
}

void Button::onActivityChanged(bool nowActive) {
    if (nowActive) install();
}

}  // namespace mm::ui
