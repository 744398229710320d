// What a child can see of the loaded scene: objects shown, where they are on the screen, labels, pages.
// Read-only: nothing here touches a game object.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mm {
class Engine;
class GameObject;
}  // namespace mm

namespace mm::autoplay {

class Sight {
public:
    explicit Sight(Engine& engine) : engine_(engine) {}

    const std::string& scene() const;
    Vec2 screen() const;
    // By path ("Canvas/PausePage"), only when shown in the hierarchy.
    GameObject* shown(std::string_view path) const;
    // A page or panel that is shown and has grown to full size (pages scale in from 0).
    bool up(std::string_view path) const;
    // A UI button that a finger can press now: shown, usable, big enough to aim at, on the screen. Its centre.
    std::optional<Vec2> button(std::string_view path) const;
    std::optional<Vec2> button(GameObject& obj) const;
    // The screen box of a world sprite or collider, or of a UI element; nullopt when it has no area.
    std::optional<Rect> box(GameObject& obj) const;
    std::optional<Vec2> point(GameObject& obj) const;  // the centre of box()
    // Where the object's own position (its pivot) is on the screen: what a drag carries.
    std::optional<Vec2> pivot(GameObject& obj) const;
    bool onScreen(Vec2 p, float margin = 0) const;
    // The text of a label, "" when not shown.
    std::string label(std::string_view path) const;
    // A UI button at p that would take a press there (so a world touch at p never reaches the world).
    bool coveredByButton(Vec2 p) const;
    std::vector<GameObject*> roots() const;

    // A fingerprint of what can be seen changing: the scene, which objects are shown, every label's text, the
    // fill of every bar, and the view's place. Decorations that only bob, spin or blink leave it alone.
    std::uint64_t fingerprint() const;

private:
    Engine& engine_;
};

}  // namespace mm::autoplay
