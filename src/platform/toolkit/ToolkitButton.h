// A button in the world: a sprite with a collider, clicked through the object's own touch steps.
// Click = touch down on it, then up while the pointer is still over its collider. Disabled (setEnabled(false),
// or "enabled": false in scene data) it takes no touch and its Sprite is tinted grey; enabled again, the colour
// it had comes back.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

namespace mm {

class ToolkitButton : public Behaviour {
    MM_BEHAVIOUR(ToolkitButton)
public:
    ToolkitButton();
    ToolkitButton(const ToolkitButton& o);  // a copy keeps the bindings, not the code listeners
    ~ToolkitButton() override;

    std::vector<MethodBinding> onClick;       // "onClick"
    Color disabledTint{0.5f, 0.5f, 0.5f, 1};  // "disabledTint": multiplies the sprite colour while disabled

    void addClickListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    bool pressed() const { return pressed_; }
    bool greyed() const { return greyed_; }
    void click();  // bindings, then listeners

    void Awake() override;
    void OnTouchDown() override;
    void OnTouchUp() override;
    void touchTargets(std::vector<TouchTarget>& out) override { addColliderTarget(*gameObject(), false, out); }
    void reflect(Reflect& r) override;

    // Brings the sprite's grey in line with the enabled flag (the toolkit system runs it every Late phase).
    void syncTint();

protected:
    void onActivityChanged(bool nowActive) override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    bool greyed_ = false;
    Color savedColor_;
};

}  // namespace mm
