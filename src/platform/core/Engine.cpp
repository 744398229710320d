/*
 * Runs the game frame by frame over trees of shared objects: it swaps scenes, routes a pointer
 * gesture, calls the behaviours' steps and carries out destruction. Those steps may change the
 * trees, so a pass first gathers the behaviours and checks each one again just before calling it.
 * Destruction is split for the same reason: destroy() only queues, finishDestroys() runs the
 * teardown, and graveyard_ holds the memory until the batch is over. A scene asked for within a
 * frame waits in pendingScene_ until the end of step().
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace mm {

namespace {
// Remaps references inside a copied tree to the copy.
class RefRemapper : public Reflect {
public:
    explicit RefRemapper(const std::map<const GameObject*, GameObject*>& m) : map_(m) {}
    void field(std::string_view, GameObject*& ref) override { remap(ref); }
    void field(std::string_view, std::vector<GameObject*>& refs) override {
        for (auto*& r : refs) remap(r);
    }
    using Reflect::field;

private:
    void remap(GameObject*& ref) const {
        // A reference to something outside the copied tree isn't in the map and stays as it is, so
        // original and copy share that object.
        if (auto it = map_.find(ref); it != map_.end()) ref = it->second;
    }
    // Held by reference: the map has to outlive the remapper. instantiate() keeps both on its
    // stack.
    const std::map<const GameObject*, GameObject*>& map_;
};

// Fills `map` with original-to-copy pairs on the way down. References are left to remapTree(),
// since a component may point at an object that is copied later than itself.
std::shared_ptr<GameObject> copyTree(const GameObject& src, std::map<const GameObject*, GameObject*>& map) {
    auto dst = std::make_shared<GameObject>(src.name());
    map[&src] = dst.get();
    dst->setActive(src.activeSelf());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalRotation(src.localRotation());
    dst->setLocalScale(src.localScale());
    // A removed component can stay in the list until finishDestroys() erases it; it isn't carried
    // over.
    for (auto& c : src.components())
        if (!c->removed()) dst->addComponent(c->clone());
    for (auto& ch : src.children()) {
        auto copy = copyTree(*ch, map);
        // False keeps the local placement just copied, instead of holding the copy's world
        // placement.
        copy->setParent(dst.get(), false);
    }
    return dst;
}

void remapTree(GameObject& obj, RefRemapper& remapper) {
    for (auto& c : obj.components()) c->reflect(remapper);
    for (auto& ch : obj.children()) remapTree(*ch, remapper);
}

// Topmost first: the higher sorting order wins, then the later object in the tree.
int sortingOf(const GameObject& o) {
    auto* s = o.get<Sprite>();
    // Without a Sprite an object counts as order 0: above one at -1, below one at 1.
    return s ? s->sortingOrder : 0;
}
}  // namespace

Engine& Engine::get() {
    static Engine e;
    return e;
}

// Code that knows only the interface reaches the same single instance.
EngineServices& EngineServices::get() { return Engine::get(); }

void Engine::removeRoot(const std::shared_ptr<GameObject>& obj) {
    if (auto it = std::find(roots_.begin(), roots_.end(), obj); it != roots_.end()) roots_.erase(it);
}

Platform& Engine::platform() {
    if (!platform_) {
        // Misuse by a caller, not bad data: say it loudly once.
        static bool said = false;
        if (!said) log("Engine has no platform; set one before running frames");
        said = true;
        std::abort();
    }
    return *platform_;
}

// A known name is replaced where it stands, its phase included, so the running order of the others
// doesn't change. A new name goes last.
void Engine::addSystem(FramePhase phase, const std::string& name, std::function<void(float)> fn) {
    for (auto& s : systems_)
        if (s.name == name) {
            s = {phase, name, std::move(fn)};
            return;
        }
    systems_.push_back({phase, name, std::move(fn)});
}

void Engine::removeSystem(const std::string& name) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.name == name; }),
                   systems_.end());
}

template <class List, class Fn>
static void addNamed(List& list, const std::string& name, Fn fn) {
    // Replacing in place keeps the entry's position. Pointer layers depend on it: presses are
    // offered in list order, and gestureOwner_ is an index into that list.
    for (auto& [n, f] : list)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    list.emplace_back(name, std::move(fn));
}

void Engine::addDestroyListener(const std::string& name, std::function<void(GameObject&)> fn) {
    addNamed(destroyListeners_, name, std::move(fn));
}
void Engine::addResetHook(const std::string& name, std::function<void()> fn) {
    addNamed(resetHooks_, name, std::move(fn));
}
void Engine::addPointerLayer(const std::string& name, PointerLayer layer) {
    addNamed(pointerLayers_, name, std::move(layer));
}
void Engine::addScreenLocator(const std::string& name, std::function<std::optional<Vec2>(GameObject&)> fn) {
    addNamed(locators_, name, std::move(fn));
}

void Engine::addTargetLister(const std::string& name, std::function<void(std::vector<TouchTarget>&)> fn) {
    addNamed(targetListers_, name, std::move(fn));
}

// Gathers the behaviours' targets, lets the listers add or drop some, then filters. The filters
// come last so that they also cover what the listers added.
std::vector<TouchTarget> Engine::touchTargets() {
    std::vector<TouchTarget> out;
    std::vector<Behaviour*> all;
    forEachUnfrozen(modalRoot(), [&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending_) collectBehaviours(o, all);
    });
    for (auto* b : all)
        if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) b->touchTargets(out);
    for (auto& [n, f] : targetListers_) f(out);
    // Wholly off the screen (a dialog slid away, art still flying in), no finger can reach it.
    const Rect screen{{0, 0}, platform().screenSize()};
    // An entry without an object goes too, because the loop below may ask the object for its path.
    std::erase_if(out, [&](const TouchTarget& t) { return !t.object || !t.box.overlaps(screen); });
    // What holds another target whole is a backdrop that catches the presses beside the controls, no control.
    auto holds = [](const Rect& a, const Rect& b) {
        return a.min.x <= b.min.x && a.min.y <= b.min.y && a.max.x >= b.max.x && a.max.y >= b.max.y;
    };
    std::vector<TouchTarget> controls;
    for (const TouchTarget& t : out) {
        // The second test spares targets with equal boxes: each holds the other, so neither is a
        // backdrop. A box from 0 to 100 on both axes around a button from 10 to 20 is dropped, and
        // the button stays.
        const bool backdrop = std::any_of(out.begin(), out.end(), [&](const TouchTarget& o) {
            return &o != &t && holds(t.box, o.box) && !holds(o.box, t.box);
        });
        if (backdrop) continue;
        controls.push_back(t);
        if (controls.back().does.empty()) controls.back().does = t.object->path();
    }
    return controls;
}

TouchTarget worldTarget(GameObject& obj, const Rect& worldBox, bool drag, std::string does) {
    TouchTarget t{&obj, drag, {}, std::move(does)};
    if (Camera* cam = Camera::main()) {
        const Vec2 corner = cam->worldToScreen({worldBox.min.x, worldBox.min.y, 0});
        t.box = {corner, corner};
        // The opposite corner is included, not stored as the maximum, because the projection may
        // turn an axis round: the world's lower corner can have the larger screen y.
        t.box.include(cam->worldToScreen({worldBox.max.x, worldBox.max.y, 0}));
    }
    return t;
}

// Takes the collider's bounds as the box, while touchWorld() asks the collider itself through
// containsPoint(). A disabled collider adds nothing.
void addColliderTarget(GameObject& obj, bool drag, std::vector<TouchTarget>& out) {
    if (auto* col = obj.get<Collider>(); col && col->enabled()) out.push_back(worldTarget(obj, col->bounds(), drag));
}

// The first locator that knows the object wins, in the order they were added. Otherwise the point
// is the centre of the collider, else of the sprite, else the object's position, seen through the
// main camera.
std::optional<Vec2> Engine::screenPointOf(GameObject& obj) {
    for (auto& [n, f] : locators_)
        if (auto p = f(obj)) return p;
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 p = obj.position();
    if (auto* col = obj.get<Collider>()) {
        const Vec2 c = col->bounds().center();
        p = {c.x, c.y, p.z};
    } else if (auto* s = obj.get<Sprite>()) {
        const Vec2 c = s->bounds().center();
        p = {c.x, c.y, p.z};
    }
    return cam->worldToScreen(p);
}

// ---- scenes

void Engine::loadScene(std::string name) { pendingScene_ = std::move(name); }

bool Engine::loadSceneNow(const std::string& name) {
    if (inFrame_) {  // never pull the scene away under a running frame
        // True here means only that the request was taken. The load runs at the end of step() and
        // can still fail there.
        loadScene(name);
        return true;
    }
    if (!sceneSource_) {
        log("Scene \"" + name + "\" can't be loaded: no scene source");
        return false;
    }
    std::vector<std::shared_ptr<GameObject>> built;
    std::string error;
    // Built before anything is torn down: on failure the function returns with the current scene
    // still in place.
    if (!sceneSource_(name, built, error)) {
        log("Scene \"" + name + "\" was not loaded: " + error);
        return false;
    }
    // The old scene goes first, so that its OnDestroy can't clear instances the new one sets in Awake.
    // Taken out of the roots in one pass afterwards: one search of the roots per root made a big scene's
    // unload quadratic. Roots its OnDestroy steps make stay.
    std::unordered_set<const GameObject*> leaving;
    // Walks a copy, since teardown steps may add or remove roots meanwhile.
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(roots_))
        if (!r->persistent_) {
            leaving.insert(r.get());
            destroyNow(*r);
        }
    // Comparing addresses works because graveyard_ still owns the destroyed roots, so no root made
    // during the teardown can have the address of one of them. That is why the graveyard is
    // emptied only after this.
    std::erase_if(roots_, [&](const auto& r) { return leaving.count(r.get()) && !r->persistent_; });
    graveyard_.clear();
    touchTarget_.reset();
    // Holds bare collider addresses. Left in place, an old one could match a new scene's collider
    // that was given the same memory.
    contacts_.clear();
    // Set before install(), so the new scene's creation steps already see its name.
    sceneName_ = name;
    ++scenesLoaded_;
    install(built);
    return true;
}

void Engine::install(const std::vector<std::shared_ptr<GameObject>>& roots) {
    // Every root is live and listed before the first creation step runs, so a step in the first
    // root can find an object in the last.
    for (auto& r : roots) {
        r->setLive(true);
        roots_.push_back(r);
    }
    // Creation steps of the whole scene run here; Start comes after (see step).
    for (auto& r : roots) r->updateActivity();
}

// ---- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    // Listed as a root before it gets its parent, the same order as in instantiate().
    auto obj = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    obj->setLive(true);
    roots_.push_back(obj);
    if (parent) raw->setParent(parent, false);
    return raw;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    std::map<const GameObject*, GameObject*> map;
    auto copy = copyTree(original, map);
    RefRemapper remapper(map);
    // Done before the copy goes live, so its creation steps already see references into the copy.
    remapTree(*copy, remapper);
    GameObject* raw = copy.get();
    // At the top level, or when asked, the copy starts where the original is in the world;
    // otherwise the original's local placement is taken as the copy's placement under the new parent.
    if (!parent || worldPositionStays) {
        // The copy has no parent yet, so these local values are its world values. The setParent()
        // call below then keeps them when worldPositionStays is set.
        copy->setLocalPosition(original.position());
        copy->setLocalRotation(original.rotation());
        copy->setLocalScale(original.lossyScale());
    }
    copy->setLive(true);
    roots_.push_back(copy);
    if (parent) raw->setParent(parent, worldPositionStays);
    raw->updateActivity();
    return raw;
}

// Null and a repeated request do nothing. The flag takes the object itself out of find() and of
// later gathering at once, but its children are still visited until the teardown. The weak pointer
// keeps the queue from prolonging its life.
void Engine::destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    toDestroy_.push_back(obj->weak_from_this());
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent_) obj->setParent(nullptr, true);  // only top-level objects can survive a load
    obj->persistent_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // An inactive object ends the search of its branch, since nothing below it is active in
        // the hierarchy.
        if (found || !o.activeSelf()) return;
        if (o.name() == name && !o.destroyPending_) {
            found = &o;
            return;
        }
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : roots_) walk(*r);
    return found;
}

GameObject* Engine::findPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == head) {
            if (slash == std::string_view::npos) return r.get();
            // If the rest of the path isn't under this root, the search goes on: with two roots
            // named "Root", "Root/Child" is found in the second when only that one has the child.
            if (auto* c = r->child(path.substr(slash + 1))) return c;
        }
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        // Goes by index and reads the size again each turn, because `fn` may add objects, which
        // would invalidate iterators. Objects added at the end are visited too.
        for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

bool Engine::live(const GameObject& obj) const { return obj.live_; }

void Engine::retireComponent(Component& c) {
    // The flag is cleared before the call, so a component is told of its deactivation once, and
    // before its OnDestroy.
    if (c.wasActive_) {
        c.wasActive_ = false;
        c.onActivityChanged(false);
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // A behaviour that never awoke gets no OnDestroy. `destroyed_` is set before the call, so
        // a second teardown of the same object doesn't repeat it.
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            Behaviour::Running running(b);
            b->OnDestroy();
        }
        // Comes after OnDestroy, so a routine started in there is stopped as well.
        routines_.stopAll(b);
    }
}

void Engine::retire(GameObject& obj) {
    // Children first; the whole tree stays in memory until the batch is over (see graveyard_).
    for (auto& ch : std::vector<std::shared_ptr<GameObject>>(obj.children_)) retire(*ch);
    // An object already retired is passed over, so a tree may be reached twice, as when parent and
    // child are both queued.
    if (obj.live_) {
        for (auto& c : obj.components_) retireComponent(*c);
        // Listeners run after the object's own steps, so they also see what those steps left
        // attached to it, such as a new tween.
        for (auto& [n, f] : destroyListeners_) f(obj);
    }
    obj.live_ = false;
    obj.destroyPending_ = true;
}

void Engine::destroyNow(GameObject& obj) {
    // The parent's list may hold the last other reference. This one keeps the object alive through
    // the erase and then moves into graveyard_.
    std::shared_ptr<GameObject> keep = obj.shared_from_this();
    retire(obj);
    if (obj.parent_) {
        auto& sib = obj.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
        obj.parent_ = nullptr;
    }
    graveyard_.push_back(std::move(keep));
}

// ---- frame

void Engine::step(float dt) {
    // While this is set, loadSceneNow() queues the scene instead of swapping it.
    inFrame_ = true;
    // Held for the frame: a root set or cleared now counts from the next frame.
    const std::shared_ptr<GameObject> modal = modalRoot() ? modalRoot()->shared_from_this() : nullptr;
    frameDt_ = dt;
    Time::beginFrame(modal ? 0.f : dt);

    input_.beginFrame();
    // Runs over a copy, so a system may add or remove systems. The change counts from the next
    // phase, which takes its own copy.
    for (auto& s : std::vector<System>(systems_))
        if (s.phase == FramePhase::Input) s.fn(dt);
    routePointer(modal.get());

    if (!modal) dispatchContacts();
    runUpdates(modal.get());
    if (!modal) {
        routines_.tick();
        for (auto& s : std::vector<System>(systems_))
            if (s.phase == FramePhase::Tweens) s.fn(dt);
        for (auto& s : std::vector<System>(systems_))
            if (s.phase == FramePhase::Late) s.fn(dt);
    }

    // Runs before the load, so the queues are settled while the old scene still stands.
    finishDestroys();
    inFrame_ = false;
    if (pendingScene_ && (!sceneGate_ || sceneGate_(*pendingScene_))) {
        // Taken out and cleared before loading, since the new scene's creation steps may ask for
        // yet another scene. That request stays pending for a later step().
        std::string name = *pendingScene_;
        pendingScene_.reset();
        // Started before it is drawn: its first frame shows what Start made of it, not how the file had it (a
        // lock over an open level, for one frame).
        if (loadSceneNow(name)) {
            // Start is game code too: a loadSceneNow() called from it has to be queued, not run
            // under this loop.
            inFrame_ = true;
            runStarts(behavioursOf(modalRoot()));
            finishDestroys();
            inFrame_ = false;
        }
    }
}

void Engine::setModalRoot(GameObject* root) {
    modalRoot_ = root ? root->weak_from_this() : std::weak_ptr<GameObject>();
}

GameObject* Engine::modalRoot() const {
    auto r = modalRoot_.lock();
    // A retired root counts as none even while the graveyard or the frame's own reference keeps it
    // in memory.
    return r && r->live_ ? r.get() : nullptr;
}

bool Engine::frozen(const GameObject& obj) const {
    const GameObject* root = modalRoot();
    if (!root) return false;
    // The walk begins at `obj` itself, so the root is not frozen either.
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o == root) return false;
    return true;
}

// The root is passed in, not looked up, so the passes of one frame all work with the root step()
// took at its start.
void Engine::forEachUnfrozen(GameObject* modal, const std::function<void(GameObject&)>& fn) const {
    if (!modal) {
        forEachObject(fn);
        return;
    }
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    walk(*modal);
}

// Leaves out only removed components. Whether a behaviour is active, started or destroyed is for
// the caller to check when its turn comes.
void Engine::collectBehaviours(GameObject& obj, std::vector<Behaviour*>& out) const {
    for (auto& c : obj.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->removed_) out.push_back(b);
}

void Engine::routePointer(GameObject* modal) {
    if (input_.wentDown()) {
        // The world has the gesture unless a layer takes the press. Asking stops at the first
        // layer that does, and its follow() begins with the next frame.
        gestureOwner_ = kWorldGesture;
        for (std::size_t i = 0; i < pointerLayers_.size(); ++i)
            if (pointerLayers_[i].second.press(input_.pointerPosition())) {
                gestureOwner_ = int(i);
                break;
            }
    } else if (gestureOwner_ >= 0) {
        // A copy: the layer may add layers while it handles its gesture.
        const PointerLayer layer = pointerLayers_[std::size_t(gestureOwner_)].second;
        layer.follow(input_);
    }
    // Read before the release clears the owner, so the world still gets its Up frame.
    const bool world = gestureOwner_ == kWorldGesture;
    if (input_.released() || input_.phase() == PointerPhase::None) gestureOwner_ = kNoGesture;
    if (!world) return;
    touchWorld(modal);
    switch (input_.phase()) {
        case PointerPhase::Down: touchScene(modal, &Behaviour::OnPointerDown); break;
        case PointerPhase::Held: touchScene(modal, &Behaviour::OnPointerHeld); break;
        case PointerPhase::Up: touchScene(modal, &Behaviour::OnPointerUp); break;
        case PointerPhase::None: break;
    }
}

void Engine::touchScene(GameObject* modal, void (Behaviour::*step)()) {
    // Plain pointers will do: destroyed objects and removed components are freed in
    // finishDestroys(), after the frame's steps.
    std::vector<Behaviour*> all;
    forEachUnfrozen(modal, [&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending_) collectBehaviours(o, all);
    });
    // Each is checked again when its turn comes: an earlier step may destroy or hide it.
    for (auto* b : all)
        if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) {
            Behaviour::Running running(b);
            (b->*step)();
        }
}

void Engine::touchWorld(GameObject* modal) {
    auto touchAll = [this](GameObject& obj, void (Behaviour::*step)()) {
        std::vector<Behaviour*> bs;
        collectBehaviours(obj, bs);
        // Unlike touchScene(), this doesn't ask for `started_`, so a touch can reach a behaviour
        // before its Start.
        for (auto* b : bs)
            if (!b->destroyed_ && b->isActiveAndEnabled()) {
                Behaviour::Running running(b);
                (b->*step)();
            }
    };
    if (input_.wentDown()) {
        // Cleared first, so a press that hits nothing leaves no target from an earlier gesture.
        touchTarget_.reset();
        Camera* cam = Camera::main();
        if (!cam) return;
        const Vec3 w = cam->screenToWorld({input_.pointerPosition(), 0});
        GameObject* best = nullptr;
        int bestOrder = 0;
        forEachUnfrozen(modal, [&](GameObject& o) {
            if (o.destroyPending_ || !o.activeInHierarchy()) return;
            auto* col = o.get<Collider>();
            if (!col || !col->enabled() || !col->containsPoint({w.x, w.y})) return;
            const int order = sortingOf(o);
            // Equal orders go to the later object in the walk. Hits with orders 2, 5, 5, 1 end
            // with the third. The test for no `best` lets the first hit count even when its order
            // is negative.
            if (!best || order >= bestOrder) {
                best = &o;
                bestOrder = order;
            }
        });
        if (!best) return;
        touchTarget_ = best->weak_from_this();
        touchAll(*best, &Behaviour::OnTouchDown);
        return;
    }
    auto target = touchTarget_.lock();
    if (!target || target->destroyPending_) return;
    if (modal && frozen(*target)) return;  // held from before the modal root came: it waits, frozen
    if (input_.phase() == PointerPhase::Held) {
        touchAll(*target, &Behaviour::OnTouchDrag);
    } else if (input_.released()) {
        // Cleared before the handlers run, so touchTarget() is already null inside OnTouchUp. The
        // local `target` keeps the object alive meanwhile.
        touchTarget_.reset();
        touchAll(*target, &Behaviour::OnTouchUp);
    }
}

void Engine::dispatchContacts() {
    std::vector<Collider*> all;
    forEachObject([&](GameObject& o) {
        if (o.destroyPending_ || !o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled() && !c->removed_) all.push_back(col);
    });
    std::set<std::pair<const Collider*, const Collider*>> now;
    // Collected now and reported after the search, so no handler runs while colliders are being
    // compared.
    std::vector<std::pair<Collider*, Collider*>> entered;
    for (auto* t : all) {
        // Only an enabled trigger box looks for partners. Two colliders that are both something
        // else make no contact, however they overlap.
        if (!t->isTrigger || !dynamic_cast<BoxCollider*>(t)) continue;
        const Rect tb = t->bounds();
        for (auto* o : all) {
            if (o == t || o->gameObject() == t->gameObject()) continue;
            if (o->isTrigger && o < t && dynamic_cast<BoxCollider*>(o)) continue;  // that pair is seen from o
            // Compares bounds on both sides, not exact shapes.
            if (!tb.overlaps(o->bounds())) continue;
            auto key = std::minmax<const Collider*>(t, o);
            now.insert(key);
            if (!contacts_.count(key)) entered.emplace_back(t, o);
        }
    }
    contacts_ = std::move(now);
    for (auto [a, b] : entered) {
        // Both objects are held through the calls. The trigger's side is told first, then the
        // other.
        std::shared_ptr<GameObject> ga = a->gameObject()->shared_from_this();
        std::shared_ptr<GameObject> gb = b->gameObject()->shared_from_this();
        for (auto [self, other] : {std::pair{ga, gb}, std::pair{gb, ga}}) {
            std::vector<Behaviour*> bs;
            collectBehaviours(*self, bs);
            for (auto* beh : bs)
                if (!beh->destroyed_ && beh->isActiveAndEnabled()) {
                    Behaviour::Running running(beh);
                    beh->OnContactEnter(*other);
                }
        }
    }
}

std::vector<Behaviour*> Engine::behavioursOf(GameObject* modal) {
    std::vector<Behaviour*> all;
    forEachUnfrozen(modal, [&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending_) collectBehaviours(o, all);
    });
    return all;
}

// A behaviour that is inactive now stays unstarted and is tried again on later frames until it is
// active.
void Engine::runStarts(const std::vector<Behaviour*>& all) {
    for (auto* b : all)
        if (!b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            Behaviour::Running running(b);
            b->Start();
        }
}

void Engine::runUpdates(GameObject* modal) {
    // One snapshot serves both passes. An object created in a Start or Update isn't in it and
    // begins on the next frame. All Starts run before the first Update, so an Update can count on
    // what they set up.
    const std::vector<Behaviour*> all = behavioursOf(modal);
    runStarts(all);
    for (auto* b : all)
        if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) {
            Behaviour::Running running(b);
            b->Update();
        }
}

void Engine::applicationPause(bool paused) {
    std::vector<Behaviour*> all;
    // Takes every object, not just the unfrozen ones, so behaviours outside a modal root hear of
    // the pause too.
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending_) collectBehaviours(o, all);
    });
    for (auto* b : all)
        if (!b->destroyed_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Engine::finishDestroys() {
    // Destroying may ask for more destroys (OnDestroy of game code): loop until none is left.
    while (!toDestroy_.empty() || !toRemove_.empty()) {
        // The queue is emptied before its entries are handled, because teardown steps may add to
        // it. What they add goes in the next turn of the loop.
        auto objs = std::move(toDestroy_);
        toDestroy_.clear();
        // The roots are searched once a batch, and those destroyed taken out in one pass after it: a search of
        // the roots per object made destroying many at once quadratic.
        std::unordered_set<const GameObject*> roots, gone;
        for (auto& w : objs) {
            auto o = w.lock();
            if (!o) continue;
            // Neither live nor parented means it may have been destroyed already, and the roots
            // tell. A child queued after its parent is retired but still has a parent, so it
            // passes here, and destroyNow() runs its steps no second time.
            if (!o->live_ && !o->parent_) {
                if (roots.empty())
                    for (auto& r : roots_) roots.insert(r.get());
                if (!roots.count(o.get())) continue;  // already gone
            }
            // Has to be asked before destroyNow(), which clears the parent and would make each
            // child look like a root.
            if (!o->parent_) gone.insert(o.get());
            destroyNow(*o);
        }
        if (!gone.empty()) std::erase_if(roots_, [&](const auto& r) { return gone.count(r.get()) && !r->live_; });
        auto comps = std::move(toRemove_);
        toRemove_.clear();
        for (auto& [w, c] : comps) {
            auto o = w.lock();
            if (!o) continue;
            // Searched by address without touching the component, so a removal queued twice finds
            // nothing the second time. On an object destroyed in this batch, the flags keep
            // retireComponent() from repeating the steps.
            auto it =
                std::find_if(o->components_.begin(), o->components_.end(), [c = c](auto& p) { return p.get() == c; });
            if (it == o->components_.end()) continue;
            retireComponent(**it);
            o->components_.erase(it);
        }
    }
    // Emptied once both queues have run dry, so teardown steps of later turns can still reach
    // objects destroyed in earlier ones.
    graveyard_.clear();
}

// The wiring stays: platform, scene source and gate, systems, listeners, layers and hooks.
// scenesLoaded_ isn't set back either, so the next scene still counts as a new one.
void Engine::reset() {
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(roots_)) destroyNow(*r);
    roots_.clear();
    graveyard_.clear();
    // Cleared after the teardown above, whose steps may have queued more.
    toDestroy_.clear();
    toRemove_.clear();
    touchTarget_.reset();
    gestureOwner_ = kNoGesture;
    modalRoot_.reset();
    frameDt_ = 0;
    contacts_.clear();
    pendingScene_.reset();
    sceneName_.clear();
    routines_.clear();
    input_.reset();
    Time::reset();
    Materials::reset();
    // A fixed seed gives the same random sequence after each reset.
    Random::seed(1);
    // Hooks run last and find the engine's own state already cleared.
    for (auto& [n, f] : resetHooks_) f();
}

}  // namespace mm
