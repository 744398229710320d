// The engine: the loaded scene, the objects that survive loads, and the frame loop.
//
// One frame (Engine::step), in this order:
//   1. Time       the clock advances by dt; Time::deltaTime() and Time::time() hold for the whole frame
//   2. Input      the pointer's phase is settled; Input-phase systems run; then the pointer route (below)
//   3. Contacts   trigger boxes that began to overlap a collider: OnContactEnter on both sides
//   4. Update     Start for behaviours not started yet, then Update for all, in hierarchy order
//   5. Routines   timed routines, then delayed calls (RoutineScheduler::tick)
//   6. Tweens     Tween-phase systems: tweens advance and their completion callbacks run
//   7. Late       Late-phase systems: sprite animators, particles
//   8. Destroy    objects and components destroyed during the frame go: OnDisable, OnDestroy
//   9. Load       a scene asked for during the frame replaces the loaded one
// Drawing happens after step(), in the backend, which leaves the screen as it is when nothing drawn changed.
//
// Pointer route: one road for a finger. A press is offered, in this order, to
//   a. pointer layers (the UI: a press on a button, usable or locked, is the UI's): a layer that takes it gets
//      the whole gesture, frame by frame until the release, and nothing below it sees any of it;
//   b. world colliders, by their real shapes: the topmost collider containing the point gets OnTouchDown,
//      then OnTouchDrag while held and OnTouchUp on release, on its object's behaviours;
//   c. the scene's own touch steps: OnPointerDown, OnPointerHeld, OnPointerUp on every started behaviour,
//      one of the three a frame.
// b and c both follow a gesture no layer took, b first; a scene hit-tests with its own rules.
//
// Modal root (setModalRoot; a shown interstitial or rewarded ad): the rest of the game is frozen. A frame then
//   1. Time       stands still: deltaTime() is 0 and time() doesn't move (frameCount() still counts), so no wait,
//                 countdown or tween of the frozen game loses time; frameDeltaTime() has the frame's dt
//   2. Input      Input-phase systems and pointer layers run as usual (UI buttons: the modal overlay shields the
//                 game with its own raycast targets); world touch and scene touch steps reach only objects under
//                 the root
//   3. Contacts   skipped; pairs that touched before stay as they were
//   4. Update     Start and Update only for objects under the root
//   5, 6, 7.      skipped: no routine, delayed call, tween, animator or particle advances, the root's own included
//   8, 9.         as usual
// Setting or clearing the root takes effect from the next frame; destroying the root clears it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/Routine.h"
#include "platform/core/TouchTarget.h"

namespace mm {

class Behaviour;
class Collider;

// Builds the root objects of a scene by name. Returns false with a message when it can't.
using SceneSource =
    std::function<bool(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string& error)>;
// Whether a scene asked for can be loaded yet. One that can't stays asked for, and the scene shown goes on until
// it can (the web page's files for the later scenes arrive after its first frame).
using SceneGate = std::function<bool(const std::string& name)>;

class Engine final : public EngineServices {
public:
    static Engine& get();

    // ---- wiring
    void setPlatform(Platform* p) { platform_ = p; }
    Platform& platform() override;
    Input& input() { return input_; }
    RoutineScheduler& routines() override { return routines_; }
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    void setSceneGate(SceneGate gate) { sceneGate_ = std::move(gate); }
    // Systems of other modules (tweens, UI, toolkit) plug into a phase; `name` keeps them unique.
    void addSystem(FramePhase phase, const std::string& name, std::function<void(float dt)> fn) override;
    void removeSystem(const std::string& name);
    // Called for every object just before it is freed (tweens drop their targets here).
    void addDestroyListener(const std::string& name, std::function<void(GameObject&)> fn);
    // Called by reset(), for process-wide state of other modules and of the game.
    void addResetHook(const std::string& name, std::function<void()> fn);
    // Screen position of an object for scripted input (UI modules add theirs; world objects use the camera).
    void addScreenLocator(const std::string& name, std::function<std::optional<Vec2>(GameObject&)> fn);
    std::optional<Vec2> screenPointOf(GameObject& obj);
    // A layer over the world for the pointer route (see above).
    struct PointerLayer {
        std::function<bool(Vec2 screen)> press;    // true: the layer takes this gesture
        std::function<void(const Input&)> follow;  // each later frame of a gesture it took, the release included
    };
    void addPointerLayer(const std::string& name, PointerLayer layer);
    // What takes a finger now: the started behaviours' own targets (under the modal root, if any), then each
    // lister's turn (the UI adds its buttons and drops the world targets it covers).
    void addTargetLister(const std::string& name, std::function<void(std::vector<TouchTarget>&)> fn);
    std::vector<TouchTarget> touchTargets();

    // ---- scenes
    void loadScene(std::string name);            // at the end of this frame
    bool loadSceneNow(const std::string& name);  // outside a frame: startup and tests
    const std::string& sceneName() const { return sceneName_; }
    // Counts the scenes loaded: a scene loaded again (the next level) is a new one to the drawing.
    unsigned scenesLoaded() const { return scenesLoaded_; }
    std::optional<std::string> pendingScene() const { return pendingScene_; }

    // ---- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and its children, active and awake at once; references inside the copied
    // tree point into the copy. Without a parent it starts at the original's world placement; with one, at
    // the original's local placement under that parent unless worldPositionStays.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
    void destroy(GameObject* obj);  // at the end of the frame
    void dontDestroyOnLoad(GameObject* obj);
    // First object of that name active in the hierarchy, depth first over the roots.
    GameObject* find(std::string_view name) const override;
    // Any object by path "Root/Child", active or not.
    GameObject* findPath(std::string_view path) const;
    std::vector<GameObject*> roots() const;
    // Every object, depth first, active or not.
    void forEachObject(const std::function<void(GameObject&)>& fn) const override;

    // ---- frame
    void step(float dt);
    // The device hid the game or showed it again: OnApplicationPause on every active behaviour, at once.
    void applicationPause(bool paused);
    bool inFrame() const { return inFrame_; }
    // The dt given to the step now running, even when the clock stands still for a modal root.
    float frameDeltaTime() const { return frameDt_; }
    // See "Modal root" above. nullptr ends it.
    void setModalRoot(GameObject* root);
    GameObject* modalRoot() const;
    // A modal root is set and obj is not under it.
    bool frozen(const GameObject& obj) const;
    // The object the pointer went down on, until it is released.
    GameObject* touchTarget() const { return touchTarget_.lock().get(); }

    // Everything back to a fresh process: objects (persistent too), scene, time, input, routines, hooks' state.
    void reset();

private:
    void addRoot(std::shared_ptr<GameObject> obj) override { roots_.push_back(std::move(obj)); }
    void removeRoot(const std::shared_ptr<GameObject>& obj) override;
    void removeLater(std::weak_ptr<GameObject> owner, Component* c) override {
        toRemove_.emplace_back(std::move(owner), c);
    }
    void install(const std::vector<std::shared_ptr<GameObject>>& roots);
    // A root stays in roots_ for the caller to take out with others at once.
    void destroyNow(GameObject& obj);
    void retire(GameObject& obj);  // OnDisable, OnDestroy, listeners for a tree; frees nothing
    void retireComponent(Component& c);
    void routePointer(GameObject* modal);
    void touchWorld(GameObject* modal);
    void touchScene(GameObject* modal, void (Behaviour::*step)());
    void dispatchContacts();
    void runUpdates(GameObject* modal);
    // The behaviours of the active objects a frame updates (all, or those under `modal`).
    std::vector<Behaviour*> behavioursOf(GameObject* modal);
    void runStarts(const std::vector<Behaviour*>& behaviours);
    // Every object under modal (itself included), or every object when there is none.
    void forEachUnfrozen(GameObject* modal, const std::function<void(GameObject&)>& fn) const;
    void finishDestroys();
    void collectBehaviours(GameObject& obj, std::vector<Behaviour*>& out) const;
    bool live(const GameObject& obj) const;

    Platform* platform_ = nullptr;
    Input input_;
    RoutineScheduler routines_;
    SceneSource sceneSource_;
    SceneGate sceneGate_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::string sceneName_;
    unsigned scenesLoaded_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<std::weak_ptr<GameObject>> toDestroy_;
    std::vector<std::pair<std::weak_ptr<GameObject>, Component*>> toRemove_;
    std::weak_ptr<GameObject> touchTarget_;
    // Who has the gesture now: a layer's index, kWorldGesture, or kNoGesture.
    static constexpr int kNoGesture = -2, kWorldGesture = -1;
    int gestureOwner_ = kNoGesture;
    // Destroyed trees stay in memory until their batch is over, so that a behaviour's OnDisable or OnDestroy
    // can still reach objects destroyed with it.
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::weak_ptr<GameObject> modalRoot_;
    float frameDt_ = 0;
    std::set<std::pair<const Collider*, const Collider*>> contacts_;
    struct System {
        FramePhase phase;
        std::string name;
        std::function<void(float)> fn;
    };
    std::vector<System> systems_;
    std::vector<std::pair<std::string, std::function<void(GameObject&)>>> destroyListeners_;
    std::vector<std::pair<std::string, std::function<void()>>> resetHooks_;
    std::vector<std::pair<std::string, std::function<std::optional<Vec2>(GameObject&)>>> locators_;
    std::vector<std::pair<std::string, PointerLayer>> pointerLayers_;
    std::vector<std::pair<std::string, std::function<void(std::vector<TouchTarget>&)>>> targetListers_;
    bool inFrame_ = false;
};

}  // namespace mm
