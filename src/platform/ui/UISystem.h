// The UI's part of the frame: draw order, what the pointer is over, and button events.
//
// Order: canvases by sortingOrder (ties: hierarchy order), and within a canvas the objects depth first, so
// later objects draw above earlier ones. A nested canvas is a canvas of its own. Topmost = last in that order.
// Raycast targets: enabled Images with raycastTarget, enabled Texts with raycastTarget, enabled Buttons, on
// active objects. The pointer is over the topmost one containing it; that target's nearest enabled Button (on it
// or above it) gets the press only if it is interactable: a panel image over a button shields it, a locked
// (non-interactable) button takes nothing and shields what is below.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace mm {
class GameObject;
}

namespace mm::ui {

class Button;

// Adds the buttons as the engine's pointer layer (a press on a button never reaches the world), the screen
// locator for UI objects (centre of the rectangle) and the reset hook. Idempotent; canvases and buttons call it when they first become active.
void install();
// Every object under an active, enabled canvas, active in the hierarchy, in draw order (bottom first).
// The renderer draws, for each, its Image (if enabled) and then its Text (if enabled).
std::vector<GameObject*> drawList();
// The topmost raycast target under the screen point, or nullptr.
GameObject* raycast(Vec2 screen);
// The nearest enabled button of the topmost target at that point, usable or not, or nullptr.
Button* buttonUnder(Vec2 screen);
// The button a press at that point goes to (buttonUnder, when usable), or nullptr.
Button* buttonAt(Vec2 screen);
// The button currently held down, if any.
Button* pressedButton();

}  // namespace mm::ui
