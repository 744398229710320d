/*
 * Turns the active canvases into one list ordered from bottom to top, finds what lies under a
 * point by walking that list from its end, and runs button presses on top of that hit test. The
 * engine drives it through the callbacks that install() registers: a press comes in first, then
 * follow() tracks the pointer until release. Both share one weak reference to the held button,
 * which pressedButton() reads and the reset hook clears. Nothing is cached between calls, so a
 * change in the scene shows in the next hit test.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm::ui {

namespace {
// The button held down: by object, as the object may be destroyed under us.
std::weak_ptr<GameObject>& heldObject() {
    static std::weak_ptr<GameObject> w;
    return w;
}

// Parents go in before their children, so a child draws above its parent. An inactive or dying
// object cuts off its whole subtree. isRoot lets the canvas that starts the walk past the
// nested-canvas test, which would otherwise reject it at once.
void collect(GameObject& o, std::vector<GameObject*>& out, bool isRoot) {
    if (!o.activeSelf() || o.destroyPending()) return;
    if (!isRoot && o.get<Canvas>()) return;  // a nested canvas is drawn as a canvas of its own
    out.push_back(&o);
    for (std::size_t i = 0; i < o.children().size(); ++i) collect(*o.children()[i], out, false);
}

bool isRaycastTarget(const GameObject& o) {
    if (auto* img = o.get<Image>(); img && img->enabled() && img->raycastTarget) return true;
    if (auto* txt = o.get<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
    if (auto* b = o.get<Button>(); b && b->enabled()) return true;
    return false;
}
}  // namespace

std::vector<GameObject*> drawList() {
    struct Layer {
        int order;
        std::vector<GameObject*> objects;
    };
    std::vector<Layer> layers;
    Engine::get().forEachObject([&](GameObject& o) {
        auto* c = o.get<Canvas>();
        if (!c || !c->enabled() || o.destroyPending() || !o.activeInHierarchy()) return;
        Layer l{c->sortingOrder, {}};
        collect(o, l.objects, true);
        layers.push_back(std::move(l));
    });
    // The sort must be stable: equal orders keep the sequence in which the engine listed the
    // canvases. Orders 5, 0, 5 become 0, first 5, second 5.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<GameObject*> out;
    for (auto& l : layers) out.insert(out.end(), l.objects.begin(), l.objects.end());
    return out;
}

GameObject* raycast(Vec2 screen) {
    const auto all = drawList();
    // Walks from the end, so the first target that contains the point is the topmost. Objects
    // without a placement are passed over.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!isRaycastTarget(**it)) continue;
        if (auto p = screenPlacement(**it); p && p->contains(screen)) return *it;
    }
    return nullptr;
}

Button* buttonUnder(Vec2 screen) {
    GameObject* hit = raycast(screen);
    if (!hit) return nullptr;
    const Canvas* canvas = canvasOf(*hit);
    // The nearest enabled button at or above the target handles it.
    for (GameObject* o = hit; o; o = o->parent()) {
        // Looks through the components one by one, so a disabled or removed button does not hide
        // an enabled one on the same object.
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->enabled() && !c->removed()) return b;
        // Checked after the canvas object's own components: a button on the canvas itself still
        // counts, one above it does not.
        if (canvas && o == canvas->gameObject()) break;
    }
    return nullptr;
}

Button* buttonAt(Vec2 screen) {
    Button* b = buttonUnder(screen);  // a locked one swallows the press
    return b && b->usable() ? b : nullptr;
}

// The reference alone is not enough: the button must also still report itself pressed.
Button* pressedButton() {
    auto obj = heldObject().lock();
    if (!obj || obj->destroyPending()) return nullptr;
    auto* b = obj->get<Button>();
    return b && b->pressed() ? b : nullptr;
}

struct ButtonEvents {
    // A press on a button, usable or locked, is the UI's whole gesture: the world never sees it.
    static bool press(Vec2 at) {
        // A new press while a button is still held lets the old one go without a click. The
        // reference is cleared before release(), so code running inside it finds no held button.
        if (Button* held = pressedButton()) {
            heldObject().reset();
            held->release();
        }
        heldObject().reset();
        Button* b = buttonUnder(at);
        if (!b) return false;
        if (b->usable()) {
            heldObject() = b->gameObject()->weak();
            b->press();
        }
        return true;
    }

    static void follow(const Input& in) {
        Button* held = pressedButton();
        if (!held) {
            heldObject().reset();
            return;
        }
        if (!held->usable()) {  // locked, disabled or hidden while held: let go, no click
            heldObject().reset();
            held->release();
            return;
        }
        // Sliding off the button and back again before letting go still clicks, since only the
        // position at release decides.
        const bool over = buttonAt(in.pointerPosition()) == held;
        held->over_ = over;
        if (in.released()) {
            heldObject().reset();
            held->release();
            if (over && held->usable()) held->click();
        }
    }
};

void install() {
    static const bool done = [] {
        Engine& e = Engine::get();
        e.addPointerLayer("ui.buttons", {ButtonEvents::press, ButtonEvents::follow});
        e.addScreenLocator("ui", [](GameObject& o) -> std::optional<Vec2> {
            if (!canvasOf(o)) return std::nullopt;
            const auto p = screenPlacement(o);
            return p ? std::optional<Vec2>(p->center()) : std::nullopt;
        });
        e.addTargetLister("ui", [](std::vector<TouchTarget>& out) {
            // A press on the UI never reaches the world: a world target under a UI element is none.
            std::erase_if(out, [](const TouchTarget& t) { return raycast(t.box.center()) != nullptr; });
            for (GameObject* o : drawList()) {
                auto* b = o->get<Button>();
                if (!b || !b->usable()) continue;
                const Rect box = screenRect(*o);
                // Lists a button only if a press at its centre would reach it, so one covered
                // there by a panel is left out.
                if (box.size().x > 0 && box.size().y > 0 && buttonAt(box.center()) == b)
                    out.push_back({o, false, box, {}});
            }
        });
        e.addResetHook("ui", [] { heldObject().reset(); });
        return true;
    }();
    (void)done;
}

}  // namespace mm::ui
