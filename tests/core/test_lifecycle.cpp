// Scene objects, behaviours and the order of one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "support/World.h"

namespace mm {
namespace {

// Runs the engine frame by frame and compares the callbacks it makes with an expected list. The
// tracing behaviours append to one shared trace through this pointer, which LifecycleTest aims at
// its own steps vector for the length of a test. Most of its tests set up objects, clear steps to
// drop the lines of the setup, run frames and compare what was added. The tests at the end work
// without the trace and look at the objects that are left.
std::vector<std::string>* g_trace = nullptr;
void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Writes every step it gets into the trace, tagged with its object's name.
class Tracer : public Behaviour {
    MM_BEHAVIOUR(Tracer)
public:
    GameObject* buddy = nullptr;
    void Awake() override { trace(name() + ".Awake"); }
    void OnEnable() override { trace(name() + ".OnEnable"); }
    void Start() override { trace(name() + ".Start"); }
    void Update() override { trace(name() + ".Update"); }
    void OnDisable() override { trace(name() + ".OnDisable"); }
    void OnDestroy() override { trace(name() + ".OnDestroy"); }
    void OnTouchDown() override { trace(name() + ".TouchDown"); }
    void OnTouchDrag() override { trace(name() + ".TouchDrag"); }
    void OnTouchUp() override { trace(name() + ".TouchUp"); }
    void OnContactEnter(GameObject& other) override { trace(name() + ".Contact:" + other.name()); }
    // Publishes what the engine reaches by name: buddy, which the instantiate test expects to be
    // remapped in copies, and Ping, which callMethod and invoke look up.
    void reflect(Reflect& r) override {
        r.field("buddy", buddy);
        r.method("Ping", [this](const Arg&) { trace(name() + ".Ping"); });
    }
    std::string name() const { return gameObject()->name(); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &steps; }
    // TearDown runs before the fixture's members are destroyed, and steps is destroyed before
    // world. Without this reset, a callback made while world goes away would write into a dead
    // vector.
    void TearDown() override { g_trace = nullptr; }
    // Declared ahead of e, so the world is built before Engine::get() is first called here.
    test::World world;
    std::vector<std::string> steps;
    Engine& e = Engine::get();
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject* a = e.createObject("a");
    a->add<Tracer>();
    // No frame has run yet: both calls come from within add. Start waits for the first frame and
    // is not repeated in the second.
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
    GameObject* a = e.createObject("a");
    a->setActive(false);
    // Adding to an inactive object holds back even Awake, which comes only after setActive(true).
    a->add<Tracer>();
    world.frames(1);
    EXPECT_TRUE(steps.empty());
    a->setActive(true);
    world.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    steps.clear();
    // No frame runs between these calls and the check, so OnDisable and OnEnable are made at once
    // by setActive. Awake and Start belong to the first activation and do not come again.
    a->setActive(false);
    a->setActive(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivityReachesChildren) {
    GameObject* p = e.createObject("p");
    GameObject* c = e.createObject("c", p);
    c->add<Tracer>();
    steps.clear();
    p->setActive(false);
    // activeSelf is the object's own switch and stays on; activeInHierarchy also depends on the
    // parents. Turning off p therefore disables c without changing c's own setting.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(steps, (std::vector<std::string>{"c.OnDisable"}));
    world.frames(1);
    EXPECT_EQ(steps.size(), 1u) << "no Start or Update while the parent is inactive";
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* a = e.createObject("a");
    a->add<Tracer>();
    world.frames(1);
    steps.clear();
    // Destroying only marks the object: find skips it from here on, but OnDisable and OnDestroy
    // wait for the end of the next frame run.
    e.destroy(a);
    EXPECT_EQ(e.find("a"), nullptr) << "a destroyed object is no longer found";
    EXPECT_TRUE(steps.empty());
    world.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"})) << "a pending object gets no Update";
    EXPECT_TRUE(e.roots().empty());
}

TEST_F(LifecycleTest, BehaviourAddedAndRemovedAtRunTime) {
    GameObject* a = e.createObject("a");
    auto* t = a->add<Tracer>();
    world.frames(1);
    steps.clear();
    // As with destroy, the component is out of reach at once, while its callbacks come in the next
    // frame. The expected list has no Update, so a removed behaviour is not run again.
    a->removeComponent(t);
    EXPECT_EQ(a->get<Tracer>(), nullptr);
    world.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(a->components().empty());
}

// A Ref empties at different moments: for a removed component as soon as the removal is asked, for
// a destroyed object only when its frame ends.
TEST_F(LifecycleTest, RefIsEmptyOnceWhatItNamesIsGone) {
    GameObject* a = e.createObject("a");
    auto* sound = a->add<AudioSource>();
    Ref<AudioSource> ref = sound;
    Ref<GameObject> obj = a;
    EXPECT_EQ(ref.get(), sound);
    a->removeComponent(sound);
    EXPECT_EQ(ref.get(), nullptr) << "gone from the moment its removal is asked";
    world.frames(1);
    // The same Ref is aimed at a second source, which this time goes away with its whole object
    // instead of being removed by itself.
    ref = a->add<AudioSource>();
    e.destroy(a);
    EXPECT_EQ(obj.get(), a) << "a destroyed object lasts to the end of its frame";
    world.frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(obj.get(), nullptr);
}

// The order of one frame, as Engine.h lists it.
class FrameOrder : public Behaviour {
    MM_BEHAVIOUR(FrameOrder)
public:
    // The routine and the trigger box exist only after Start, which is why the test runs one frame
    // before the one it measures.
    void Start() override {
        startRoutine(loop());
        auto* col = gameObject()->add<BoxCollider>();
        col->isTrigger = true;
    }
    void Update() override {
        trace("update");
        // The first Update falls in the warm-up frame and the second in the measured one, so
        // "destroy" ends up as the last line of that frame's trace.
        if (++updates == 2) Engine::get().destroy(gameObject());
    }
    void OnTouchDown() override { trace("touch"); }
    void OnContactEnter(GameObject&) override { trace("contact"); }
    void OnDestroy() override { trace("destroy"); }
    Routine loop() {
        for (;;) {
            // Waits before it traces, so starting the routine writes nothing by itself.
            co_await nextFrame();
            trace("routine");
        }
    }
    int updates = 0;
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    GameObject* cam = e.createObject("cam");
    cam->add<Camera>();
    GameObject* a = e.createObject("a");
    a->add<FrameOrder>();
    GameObject* other = e.createObject("other");
    other->setLocalPosition({0.8f, 0, 0});  // overlaps the trigger, not the touch
    other->add<BoxCollider>();
    e.addSystem(FramePhase::Input, "t-input", [](float) { trace("input"); });
    e.addSystem(FramePhase::Tweens, "t-tweens", [](float) { trace("tweens"); });
    e.addSystem(FramePhase::Late, "t-late", [](float) { trace("late"); });
    world.frames(1);  // Start adds the trigger box
    steps.clear();
    // Pixel 576 is 24 left of the middle of a 1200 pixel wide screen, which is 0.3 units at 80 px
    // a unit. This camera keeps its default size, unlike the one in TouchContactTest with 100 px a
    // unit.
    e.input().pointerDown({576, 400});  // world (-0.3, 0)
    world.frames(1);
    // The systems were added to the engine everyone shares, so they are taken off by name to keep
    // them out of later frames.
    for (const char* n : {"t-input", "t-tweens", "t-late"}) e.removeSystem(n);
    EXPECT_EQ(steps, (std::vector<std::string>{"input", "touch", "contact", "update", "routine", "tweens", "late",
                                               "destroy"}));
}

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStart) {
    // A scene source fills roots and returns true, or sets err and returns false; the text in err
    // is what shows up in the log line checked below.
    e.setSceneSource([](const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string& err) {
        if (name != "two") {
            err = "no such scene";
            return false;
        }
        for (const char* n : {"x", "y"}) {
            auto o = std::make_shared<GameObject>(n);
            o->addComponent(std::make_unique<Tracer>());
            roots.push_back(o);
        }
        return true;
    });
    ASSERT_TRUE(e.loadSceneNow("two"));
    world.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "x.Start", "y.Start",
                                               "x.Update", "y.Update"}));
    EXPECT_EQ(e.sceneName(), "two");

    // A scene that fails leaves the loaded one alone.
    steps.clear();
    EXPECT_FALSE(e.loadSceneNow("missing"));
    EXPECT_TRUE(world.log().contains("Scene \"missing\" was not loaded: no such scene"));
    EXPECT_NE(e.find("x"), nullptr);
    // No callback at all, not even OnDisable: the failure is known before the loaded scene is
    // touched.
    EXPECT_TRUE(steps.empty());
}

TEST_F(LifecycleTest, LoadAskedDuringAFrameHappensAtItsEndStartedAndKeepsSurvivors) {
    e.setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        auto o = std::make_shared<GameObject>("fresh");
        o->addComponent(std::make_unique<Tracer>());
        roots.push_back(o);
        return true;
    });
    GameObject* keep = e.createObject("keeper");
    // Exempts this object from the clearing that a scene load does; "old", created the same way
    // but without this call, is gone after it.
    e.dontDestroyOnLoad(keep);
    GameObject* old = e.createObject("old");
    old->add<Tracer>();
    world.frames(1);
    steps.clear();
    // Only records the request. The old scene still gets its Update in the coming frame, and is
    // then disabled and destroyed before the new one wakes.
    e.loadScene("next");
    EXPECT_NE(e.find("old"), nullptr) << "not before the frame ends";
    world.frames(1);
    EXPECT_EQ(e.find("old"), nullptr);
    EXPECT_NE(e.find("fresh"), nullptr);
    EXPECT_EQ(e.find("keeper"), keep);
    // The frame that loads it draws it started, as its first Update will find it.
    EXPECT_EQ(steps, (std::vector<std::string>{"old.Update", "old.OnDisable", "old.OnDestroy", "fresh.Awake",
                                               "fresh.OnEnable", "fresh.Start"}));
    steps.clear();
    world.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"fresh.Update"}));
}

TEST_F(LifecycleTest, AGatedSceneWaitsWhileTheShownOneGoesOn) {
    e.setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        roots.push_back(std::make_shared<GameObject>("fresh"));
        return true;
    });
    bool open = false;
    std::vector<std::string> asked;
    // The gate is asked with the name of the pending scene, and false leaves the request standing.
    // Three frames with the gate shut thus give three questions and no error in the log.
    e.setSceneGate([&](const std::string& name) {
        asked.push_back(name);
        return open;
    });
    e.createObject("old")->add<Tracer>();
    e.loadScene("next");
    world.frames(3);
    EXPECT_NE(e.find("old"), nullptr);
    EXPECT_EQ(e.pendingScene(), "next");
    EXPECT_EQ(asked, (std::vector<std::string>{"next", "next", "next"})) << "asked again after each frame";
    EXPECT_FALSE(world.log().contains("was not loaded"));
    open = true;
    world.frames(1);
    // The gate's lambda refers to the locals open and asked, so it must be taken off before they
    // go out of scope.
    e.setSceneGate(nullptr);
    EXPECT_EQ(e.find("old"), nullptr);
    EXPECT_NE(e.find("fresh"), nullptr);
    EXPECT_EQ(e.pendingScene(), std::nullopt);
}

// A behaviour that registers itself as the one instance, as game singletons do.
class Single : public Behaviour {
    MM_BEHAVIOUR(Single)
public:
    static inline Single* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it still names this object, so an OnDestroy that comes after
        // a newer instance's Awake cannot wipe out the newer one.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(LifecycleTest, InstancePointerNeverOutlivesItsScene) {
    e.setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        auto o = std::make_shared<GameObject>("single");
        o->addComponent(std::make_unique<Single>());
        roots.push_back(o);
        return true;
    });
    ASSERT_TRUE(e.loadSceneNow("a"));
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    // Loading the same scene again replaces its objects, so the pointer has to move from the old
    // instance to the new one.
    ASSERT_TRUE(e.loadSceneNow("a"));
    EXPECT_NE(Single::instance, nullptr);
    EXPECT_EQ(Single::instance->gameObject(), e.find("single")) << "the new scene's, not the old one's";
    e.reset();
    EXPECT_EQ(Single::instance, nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    GameObject* outside = e.createObject("outside");
    GameObject* tmpl = e.createObject("tmpl");
    tmpl->setLocalPosition({3, 4, 0});
    GameObject* inner = e.createObject("inner", tmpl);
    auto* t = tmpl->add<Tracer>();
    // One reference points inside the copied tree and one outside it, because instantiate must
    // treat them differently: the first has to follow the copy, the second must stay as it is.
    t->buddy = inner;
    auto* t2 = inner->add<Tracer>();
    t2->buddy = outside;
    steps.clear();

    GameObject* copy = e.instantiate(*tmpl);
    EXPECT_EQ(copy->position(), Vec3(3, 4, 0));
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->get<Tracer>()->buddy, copy->child(0)) << "reference inside the copied tree";
    EXPECT_EQ(copy->child(0)->get<Tracer>()->buddy, outside) << "reference outside stays";
    // The copies keep the names of their originals, so these lines are theirs: steps was cleared
    // after the originals woke. The parent wakes before its child.
    EXPECT_EQ(steps, (std::vector<std::string>{"tmpl.Awake", "tmpl.OnEnable", "inner.Awake", "inner.OnEnable"}));

    GameObject* parent = e.createObject("parent");
    parent->setLocalPosition({10, 0, 0});
    GameObject* under = e.instantiate(*tmpl, parent);
    EXPECT_EQ(under->parent(), parent);
    // The copy keeps its local (3, 4, 0), so under a parent at (10, 0, 0) it stands at 10 + 3 = 13
    // and 0 + 4 = 4.
    EXPECT_EQ(under->position(), Vec3(13, 4, 0)) << "local placement under the new parent";
}

TEST_F(LifecycleTest, MethodsAreCalledByNameAndLater) {
    GameObject* a = e.createObject("a");
    auto* t = a->add<Tracer>();
    EXPECT_TRUE(t->callMethod("Ping"));
    EXPECT_FALSE(t->callMethod("Nope"));
    steps.clear();
    world.frames(1);
    // Half a second is 30 frames at 60 a second: nothing may be called in the first 29, and the
    // next one makes the call.
    t->invoke("Ping", 0.5f);
    world.frames(29);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "a.Ping"), 0);
    world.frames(1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "a.Ping"), 1);
    t->invoke("Ping", 0.1f);
    e.destroy(a);
    // The call was due after 0.1 s, or 6 frames, so 10 frames would have shown it if destroying
    // the object had not cancelled it. The count stays at the 1 from before.
    world.frames(10);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "a.Ping"), 1) << "a destroyed behaviour's calls are dropped";
}

// ---- touch and contact

class TouchContactTest : public LifecycleTest {
protected:
    void SetUp() override {
        // Without the base version g_trace stays null and every expected list would be compared
        // with an empty one.
        LifecycleTest::SetUp();
        GameObject* cam = e.createObject("cam");
        cam->add<Camera>()->orthographicSize = 4;  // 1200x800 screen shows 12 x 8 units: 100 px a unit
    }
    GameObject* box(const char* name, Vec2 at, int order) {
        GameObject* o = e.createObject(name);
        o->setLocalPosition({at, 0});
        o->add<BoxCollider>();
        // The sorting order decides which of two overlapping boxes is on top for a touch; the box
        // with 5 wins over the one with 1.
        o->add<Sprite>()->sortingOrder = order;
        o->add<Tracer>();
        return o;
    }
};

TEST_F(TouchContactTest, TopmostColliderGetsDownDragUp) {
    box("low", {0, 0}, 1);
    box("high", {0.3f, 0}, 5);
    world.frames(1);
    steps.clear();
    world.pressScreen({620, 400});  // world (0.2, 0): inside both
    // Pixel 700 is world x 1.0. The drag and the release there go to "high", which took the press,
    // and "low" gets nothing of the whole gesture.
    world.dragScreen({700, 400});
    world.releaseScreen({700, 400});
    std::vector<std::string> touches;
    for (auto& s : steps)
        if (s.find("Touch") != std::string::npos) touches.push_back(s);
    EXPECT_EQ(touches, (std::vector<std::string>{"high.TouchDown", "high.TouchDrag", "high.TouchUp"}));
}

TEST_F(TouchContactTest, PressAndReleaseInOneFrameBecomeTwoPhases) {
    e.input().pointerDown({10, 10});
    // Both events arrive before any frame has run. Input hands them out one phase a frame, so that
    // a quick tap is not lost: Down, then Up, then None.
    e.input().pointerUp({10, 10});
    world.frames(1);
    EXPECT_EQ(e.input().phase(), PointerPhase::Down);
    world.frames(1);
    EXPECT_EQ(e.input().phase(), PointerPhase::Up);
    world.frames(1);
    EXPECT_EQ(e.input().phase(), PointerPhase::None);
    e.input().pointerDown({10, 10});
    // Without a release, the first frame shows Down and the second already shows Held.
    world.frames(2);
    EXPECT_EQ(e.input().phase(), PointerPhase::Held);
}

TEST_F(TouchContactTest, ContactEnteredOnceWhileOverlapping) {
    GameObject* trig = box("trig", {0, 0}, 0);
    trig->get<BoxCollider>()->isTrigger = true;
    GameObject* other = box("other", {5, 0}, 0);
    world.frames(1);
    steps.clear();
    other->setPosition({0.5f, 0, 0});
    // Three frames of overlap give one contact for each side, not three. Both objects are told,
    // though only one of them is a trigger.
    world.frames(3);
    std::vector<std::string> contacts;
    for (auto& s : steps)
        if (s.find("Contact") != std::string::npos) contacts.push_back(s);
    EXPECT_EQ(contacts, (std::vector<std::string>{"trig.Contact:other", "other.Contact:trig"}));
    other->setPosition({5, 0, 0});
    // This frame lets the engine see the two apart. Moving the box away and back without it would
    // look like one unbroken overlap, and no new contact would be reported.
    world.frames(1);
    other->setPosition({0, 0, 0});
    steps.clear();
    world.frames(1);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](auto& s) { return s.find("Contact") != std::string::npos; }),
              2)
        << "a new overlap after a separation is a new contact";
}

}  // namespace
}  // namespace mm

namespace mm {
namespace {

// Reaches into its child when it goes, as a patience bar resets its fill image.
class TouchesChildOnDisable : public Behaviour {
    MM_BEHAVIOUR(TouchesChildOnDisable)
public:
    GameObject* child = nullptr;
    // Needs the child to be alive while its parent is being destroyed, which is what the test
    // below checks.
    void OnDisable() override { child->setLocalScale({2, 2, 2}); }
};

TEST(DestroyBatch, ObjectsDestroyedTogetherStayReachableUntilTheBatchEnds) {
    test::World world;
    Engine& e = Engine::get();
    GameObject* bar = e.createObject("bar");
    auto* b = bar->add<TouchesChildOnDisable>();
    b->child = e.createObject("fill", bar);
    // A weak pointer does not keep the child alive, so it can tell whether the child was really
    // freed.
    std::weak_ptr<GameObject> fill = b->child->weak();
    e.destroy(bar);
    world.frames(1);  // under ASan a use after free would stop here
    EXPECT_TRUE(fill.expired()) << "freed once the batch is over";
    // A second pair, since the first is gone: reset has to keep the child reachable in the same
    // way as destroy does.
    GameObject* again = e.createObject("bar");
    again->add<TouchesChildOnDisable>()->child = e.createObject("fill", again);
    e.reset();  // a scene going away in one piece
    EXPECT_TRUE(e.roots().empty());
}

// Makes a root of its own as it goes, as a leaving customer leaves a dropped good behind.
class LeavesARootOnDestroy : public Behaviour {
    MM_BEHAVIOUR(LeavesARootOnDestroy)
public:
    // Adds a root while the engine is in the middle of removing others, so the list of roots
    // changes during the batch.
    void OnDestroy() override { Engine::get().createObject("left behind"); }
};

TEST(DestroyBatch, RootsDestroyedTogetherGoInOrderAndRootsTheyMakeStay) {
    test::World world;
    Engine& e = Engine::get();
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(e.createObject("root" + std::to_string(i)));
    made[1]->add<LeavesARootOnDestroy>();
    GameObject* child = e.createObject("child", made[4]);
    // Takes every other root, with the one that makes a new root first among them, so that there
    // are survivors between the gaps whose order can be checked.
    for (int i : {1, 3, 5}) e.destroy(made[i]);
    e.destroy(child);
    e.destroy(made[3]);  // asked twice
    world.frames(1);
    std::vector<std::string> names;
    for (GameObject* r : e.roots()) names.push_back(r->name());
    // The survivors keep their order and the root made during the batch comes last. The second
    // request for root3 changes nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"root0", "root2", "root4", "left behind"}));
    EXPECT_EQ(made[4]->childCount(), 0u);
}

}  // namespace
}  // namespace mm
