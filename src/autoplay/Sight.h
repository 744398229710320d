// What a child can see of the loaded scene: objects shown, where they are on the screen, labels, pages.
// Read-only: nothing here touches a game object, and what it hands out are plain records, never the objects.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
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

// One thing on the screen, as it looked when Sight was asked.
struct Seen {
    enum class Kind {
        Group,      // draws nothing of its own: a room that holds other things
        Picture,    // a sprite in the world
        Touchable,  // a world thing that takes a touch (a good, the scanner)
        Panel,      // a UI image or box
        Label,      // UI text
        Button,     // a UI button, usable or not
    };
    std::string name;
    std::string path;  // "Canvas/PausePage", what the table of places names
    Kind kind = Kind::Group;
    bool shown = false;         // shown in the hierarchy and not on its way out
    std::optional<Rect> box;    // on the screen; none when it has no area to aim at
    std::optional<Vec2> pivot;  // where its own position is on the screen: what a drag carries
    std::string label;          // the text it shows, or the caption written on it; "" when not shown
    float scale = 0;            // pages grow in from 0 to full size
    bool pressable = false;     // a button a finger can press now: shown, usable, on the screen

    std::optional<Vec2> at() const { return box ? std::optional<Vec2>(box->center()) : std::nullopt; }
    // The same thing as `other`, still there: a child keeps an eye on the apple it keyed, not on any apple.
    bool same(const Seen& other) const;

private:
    friend class Sight;
    std::weak_ptr<const void> thing_;
};

class Sight {
public:
    explicit Sight(Engine& engine) : engine_(engine) {}

    const std::string& scene() const;
    Vec2 screen() const;
    bool onScreen(Vec2 p, float margin = 0) const;

    // ---- things, by path ("Canvas/PausePage") or by what holds them
    // Only when shown in the hierarchy.
    std::optional<Seen> shown(std::string_view path) const;
    // A page or panel that is shown and has grown to full size (pages scale in from 0).
    bool up(std::string_view path) const;
    // The centre of a button at `path` that a finger can press now.
    std::optional<Vec2> button(std::string_view path) const;
    // What the thing at `path` says (a label's text, or the caption on a button), "" when not shown.
    std::string label(std::string_view path) const;
    // What a room holds, in order, hidden things included (their `shown` says so).
    std::vector<Seen> children(const Seen& room) const;
    // A direct child by name ("a/b" walks down), hidden or not.
    std::optional<Seen> child(const Seen& room, std::string_view name) const;
    // A shown button in the room at `path` with `caption` written on it: the key with "5" on it.
    std::optional<Seen> key(std::string_view path, std::string_view caption) const;
    std::vector<Seen> roots() const;
    // The first shown thing of this name, depth first from the roots.
    std::optional<Seen> named(std::string_view name) const;
    // The thing again, as it looks now; nullopt once it is gone.
    std::optional<Seen> again(const Seen& thing) const;

    // A UI button at p that would take a press there (so a world touch at p never reaches the world).
    bool coveredByButton(Vec2 p) const;
    // What the game's language says for a text key: the player reads the language the game speaks.
    std::string words(const std::string& key) const;

    // A fingerprint of what can be seen changing: the scene, which objects are shown, every label's text, the
    // fill of every bar, and the view's place. Decorations that only bob, spin or blink leave it alone.
    std::uint64_t fingerprint() const;
    // True the first time it is asked on a new scene visit: a new main camera, also when the same scene is
    // loaded again.
    bool newVisit();
    // The whole scene as data, for the report of a run that got stuck; false when it can't be written.
    bool writeDump(const std::filesystem::path& file) const;

private:
    Seen see(GameObject& o) const;
    static GameObject* objectOf(const Seen& s);
    std::optional<Rect> box(GameObject& o) const;
    std::optional<Vec2> pivot(GameObject& o) const;

    Engine& engine_;
    std::weak_ptr<GameObject> visit_;
};

}  // namespace mm::autoplay
