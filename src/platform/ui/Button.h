// Buttons: a UI Button under a canvas, and the method bindings that buttons (UI and toolkit) call by name.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/MethodBinding.h"

namespace mm {

// MethodBinding, BindingVisitor, reflectBindings and call() come from platform/core/MethodBinding.h: one
// definition for loader and buttons. A button reflects its lists with reflectBindings(r, "onClick", onClick) and
// runs them with call(list): each binding calls every behaviour on its target that has the method; a missing
// target, or one with no such method, logs one line naming both.

// Lists whose targets (and object arguments) become nullptr when that object is destroyed, so a binding never
// points at a freed object. Buttons watch their lists from construction to destruction.
void watchBindings(std::vector<MethodBinding>* list);
void unwatchBindings(std::vector<MethodBinding>* list);

}  // namespace mm

namespace mm::ui {

// A UI button: its element's rectangle (turned and scaled as drawn) takes the pointer.
// press   the pointer went down on it (it is the topmost target there; see UISystem.h)
// release the pointer came up after a press, wherever it is, or the button stopped being usable while pressed
// click   released over the same button it was pressed on, while still usable
// Usable = active, enabled and interactable. A pressed button stays pressed() until release (walk buttons).
class Button : public Component {
    MM_COMPONENT(Button)
public:
    Button();
    Button(const Button& o);  // a copy keeps the scene bindings, not the code listeners or the press
    ~Button() override;

    bool interactable = true;                     // "interactable": false draws grey and takes no pointer
    std::vector<MethodBinding> onClick;           // "onClick"
    std::vector<MethodBinding> onPress;           // "onPress"
    std::vector<MethodBinding> onRelease;         // "onRelease"
    Color normalColor{1, 1, 1, 1};                // "normalColor": tints the Image on the same object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};   // "pressedColor": while pressed and the pointer is over it
    Color disabledColor{0.55f, 0.55f, 0.55f, 1};  // "disabledColor": while not interactable

    void addClickListener(std::function<void()> fn) { clickListeners_.push_back(std::move(fn)); }
    void addPressListener(std::function<void()> fn) { pressListeners_.push_back(std::move(fn)); }
    void addReleaseListener(std::function<void()> fn) { releaseListeners_.push_back(std::move(fn)); }
    void removeAllListeners();

    bool pressed() const { return pressed_; }
    bool pointerOver() const { return over_; }
    bool usable() const { return interactable && isActiveAndEnabled(); }
    Color tint() const;
    // Scene bindings first, then code listeners. click() also serves scripted input.
    void click();

    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;

private:
    friend struct ButtonEvents;
    void press();
    void release();
    std::vector<std::function<void()>> clickListeners_, pressListeners_, releaseListeners_;
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace mm::ui
