/*
 * Runs a button's bindings and listeners on click, press and release, and keeps binding lists free
 * of pointers to destroyed objects. Each Button registers its three lists by address when built
 * and removes them when destroyed; in between, a destroy listener clears matching pointers in
 * every registered list.
 */
#include "platform/ui/Button.h"

#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace mm {

namespace {
// Every object a scene change destroys walks all the lists, so they are kept flat (a tree walk cost twice the
// time), each with its place in `lists` for a quick removal.
struct Watched {
    // For every i, index[lists[i]] is i; adding and removing must keep the two in step.
    std::vector<std::vector<MethodBinding>*> lists;
    std::unordered_map<std::vector<MethodBinding>*, std::size_t> index;
};
// Leaked on purpose: components may be destroyed by the engine's own static teardown, after function statics.
Watched& watched() {
    static auto* w = new Watched;
    return *w;
}

// An object can be held as the target or as the argument of a binding, so both are cleared. The
// binding itself stays in its list.
void forget(GameObject& gone) {
    for (auto* list : watched().lists)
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
    Watched& w = watched();
    // The size before the push is the slot the list will get. A list already watched fails to
    // emplace and isn't pushed twice.
    if (w.index.emplace(list, w.lists.size()).second) w.lists.push_back(list);
}

void unwatchBindings(std::vector<MethodBinding>* list) {
    Watched& w = watched();
    auto it = w.index.find(list);
    if (it == w.index.end()) return;
    const std::size_t at = it->second;
    w.index.erase(it);
    // The last list fills the gap: removing A from [A, B, C] leaves [C, B] with C at 0. When the
    // removed list is itself last this is skipped, or index would regain the entry just erased.
    if (at + 1 != w.lists.size()) {
        w.lists[at] = w.lists.back();
        w.index[w.lists[at]] = at;
    }
    w.lists.pop_back();
}

}  // namespace mm

namespace mm::ui {

Button::Button() {
    watchBindings(&onClick);
    watchBindings(&onPress);
    watchBindings(&onRelease);
}

// The copy registers its own lists, since the registry knows them by address. Listeners and the
// pressed state are not copied.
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
// Bindings run before listeners. A listener added during the run is first called the next time,
// and one removed during it is still called this time.
void fire(const std::vector<MethodBinding>& bindings, const std::vector<std::function<void()>>& listeners) {
    call(bindings);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a listener may add or remove listeners
    const auto calls = listeners;
    for (auto& fn : calls) fn();
}
}  // namespace

void Button::click() { fire(onClick, clickListeners_); }

void Button::press() {
    // The state is set before anything fires, so a handler that asks for tint() sees the button as
    // pressed.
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
