// Which button the pointer reaches, and the press, release and click it gets.
#include <gtest/gtest.h>

#include "platform/core/Components.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "support/UiTestHelpers.h"
#include "support/World.h"

using namespace mm;
using namespace mm::ui;
using mm::test::Recorder;

namespace {

// The defaulted comparison checks all three numbers at once, and Counts{} stands for a button that
// nothing reached.
struct Counts {
    int press = 0, release = 0, click = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};
// gtest picks this up for its failure messages, which would otherwise show the struct as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

void expectBox(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

class Buttons : public ::testing::Test {
protected:
    test::World world{{1200, 800}};  // canvas pixels are screen pixels; the centre is (600, 400)
    // This has to be a container that keeps its elements in place: the listeners made in button()
    // hold references into it, and a std::map does not move its nodes when more names are added.
    std::map<std::string, Counts> counts;

    GameObject* canvas(int order = 0) {
        auto* o = Engine::get().createObject("Canvas" + std::to_string(order));
        o->add<Canvas>()->sortingOrder = order;
        return o;
    }
    // The position counts from the parent's centre. The Image makes the panel catch the pointer,
    // unless a test clears its raycastTarget.
    GameObject* panel(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* o = Engine::get().createObject(name, parent);
        o->setLocalPosition({pos.x, pos.y, 0});
        o->add<UIRect>()->size = size;
        o->add<Image>();
        return o;
    }
    // Builds on panel() and counts under the button's name, so two buttons of the same name in one
    // test would share their counts.
    Button* button(const std::string& name, GameObject* parent, Vec2 pos = {0, 0}, Vec2 size = {200, 100}) {
        auto* b = panel(name, parent, pos, size)->add<Button>();
        Counts& c = counts[name];
        b->addPressListener([&c] { ++c.press; });
        b->addReleaseListener([&c] { ++c.release; });
        b->addClickListener([&c] { ++c.click; });
        return b;
    }
    // Canvas points count from the centre and screen points from the bottom left, so (-25, 0)
    // becomes (575, 400). The plain sum holds because this fixture's canvas has scale 1.
    void tap(Vec2 canvasPoint) { world.tapScreen(canvasPoint + Vec2{600, 400}); }
};

TEST_F(Buttons, OnlyTheTopmostInteractableButtonIsClicked) {
    auto* low = canvas(0);
    auto* high = canvas(5);
    button("UnderHigh", high, {-100, 0});  // x -200..0
    button("Earlier", low, {0, 0});        // x -100..100, y -50..50
    button("Later", low, {50, 30});        // x -50..150, y -20..80
    tap({-25, 0});                         // all three: the higher canvas wins though made first
    tap({75, 0});                          // Earlier and Later: the later one in the tree
    tap({50, -40});                        // Earlier alone
    // Three taps leave exactly one full set of counts on each button, so a button lying below
    // another at the tapped point hears nothing of that tap.
    EXPECT_EQ(counts["UnderHigh"], (Counts{1, 1, 1}));
    EXPECT_EQ(counts["Later"], (Counts{1, 1, 1}));
    EXPECT_EQ(counts["Earlier"], (Counts{1, 1, 1}));
}

TEST_F(Buttons, LockedDisabledAndShieldedButtonsTakeNothing) {
    auto* root = canvas();
    Button* locked = button("Locked", root, {-400, 0});
    locked->interactable = false;
    Button* off = button("Off", root, {0, 200});
    off->setEnabled(false);
    button("Below", root, {300, 0});
    button("BelowLocked", root, {300, -200});
    panel("Panel", root, {300, 0}, {400, 150});      // a raycast image above Below
    Button* lid = button("Lid", root, {300, -200});  // a locked button above BelowLocked
    lid->interactable = false;
    auto* glass = panel("Glass", root, {0, 200}, {400, 150});
    glass->get<Image>()->raycastTarget = false;  // lets the pointer through to Off (which is disabled)

    // One tap on the middle of each spot. Panel and Lid are later siblings and so lie on top; they
    // swallow the tap though they do not answer it, and it does not fall through to the button
    // below.
    for (Vec2 p : {Vec2{-400, 0}, Vec2{0, 200}, Vec2{300, 0}, Vec2{300, -200}}) tap(p);
    for (const char* name : {"Locked", "Off", "Below", "BelowLocked", "Lid"}) EXPECT_EQ(counts[name], Counts{}) << name;
    // The lock shows in the look as well: the tint follows interactable with no press involved.
    EXPECT_EQ(locked->tint(), locked->disabledColor);

    off->setEnabled(true);
    tap({0, 200});
    EXPECT_EQ(counts["Off"], (Counts{1, 1, 1})) << "through the glass once enabled";
}

TEST_F(Buttons, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto* root = canvas();
    button("A", root, {-200, 0});
    button("B", root, {200, 0});
    world.pressScreen({400, 400});  // on A
    world.dragScreen({800, 400});   // to B
    world.releaseScreen({800, 400});
    // The release goes to the button that was pressed, wherever the finger lifts. The click alone
    // depends on where that is, and B gets nothing because the press was not its own.
    EXPECT_EQ(counts["A"], (Counts{1, 1, 0}));
    EXPECT_EQ(counts["B"], Counts{});

    world.pressScreen({800, 400});  // on B, out and back in
    world.dragScreen({800, 700});
    world.dragScreen({810, 400});
    world.releaseScreen({810, 400});
    EXPECT_EQ(counts["B"], (Counts{1, 1, 1}));

    // The press decides which button owns the gesture. This one hit none, so lifting on A adds
    // nothing and its counts are still those of the first gesture.
    world.pressScreen({600, 700});  // on nothing, released on A
    world.releaseScreen({400, 400});
    EXPECT_EQ(counts["A"], (Counts{1, 1, 0}));
}

// A finger can lift somewhere it never moved to: the release is where it lifted.
TEST_F(Buttons, ReleaseCountsWhereTheFingerLiftsNotWhereItLastMoved) {
    auto* root = canvas();
    button("B", root, {200, 0});  // x 700..900, y 350..450 on screen
    world.pressScreen({800, 400});
    world.dragScreen({800, 700});     // off B
    // Judged by the last drag point this gesture would give no click; judged by the lift at x 810,
    // inside 700..900, it gives one.
    world.releaseScreen({810, 400});  // lifted on B
    EXPECT_EQ(counts["B"], (Counts{1, 1, 1}));

    world.pressScreen({800, 400});
    world.dragScreen({810, 400});     // on B
    world.releaseScreen({800, 700});  // lifted off B
    // These are totals over both gestures: the second adds a press and a release but no click.
    EXPECT_EQ(counts["B"], (Counts{2, 2, 1}));
}

TEST_F(Buttons, WalkButtonIsHeldUntilReleased) {
    Button* walk = button("Walk", canvas());
    world.pressScreen({600, 400});
    world.frames(10);  // held still
    EXPECT_TRUE(walk->pressed());
    EXPECT_EQ(pressedButton(), walk);
    // The pressed colour needs the button held and the finger on it. Further down the finger has
    // slid off: the tint is normal again while pressed() stays true, so code that acts while the
    // button is held must ask pressed() and not go by the look.
    EXPECT_EQ(walk->tint(), walk->pressedColor);
    world.dragScreen({600, 700});  // a finger sliding off still holds it
    EXPECT_TRUE(walk->pressed());
    EXPECT_EQ(walk->tint(), walk->normalColor);
    world.releaseScreen({600, 700});
    EXPECT_FALSE(walk->pressed());
    EXPECT_EQ(counts["Walk"], (Counts{1, 1, 0}));

    world.pressScreen({600, 400});
    // The hold ends within the next frame, before the finger lifts. The whole gesture adds one
    // release, so the lift that follows must not send another: 2 and not 3.
    walk->interactable = false;  // locked while held: let go, no click
    world.frames(1);
    EXPECT_FALSE(walk->pressed());
    world.releaseScreen({600, 400});
    EXPECT_EQ(counts["Walk"], (Counts{2, 2, 0}));
}

// Records the world's touch steps on its object and the scene's own touch steps.
class Finger : public Behaviour {
    MM_BEHAVIOUR(Finger)
public:
    // One list for both kinds of step, so that a test can check their order against each other.
    std::vector<std::string> steps;
    void OnTouchDown() override { steps.push_back("down"); }
    void OnTouchDrag() override { steps.push_back("drag"); }
    void OnTouchUp() override { steps.push_back("up"); }
    void OnPointerDown() override { steps.push_back("scene down"); }
    void OnPointerHeld() override { steps.push_back("scene held"); }
    void OnPointerUp() override { steps.push_back("scene up"); }
};

TEST_F(Buttons, PressOnAButtonNeverReachesTheWorld) {
    Engine::get().createObject("cam")->add<Camera>();  // 80 px a world unit, world (0, 0) at the centre
    GameObject* under = Engine::get().createObject("Under");
    // On screen the collider spans x 560..640 and the button above it 580..620. That leaves a
    // strip, such as x 630, which is off the button but still on the collider.
    under->add<BoxCollider>();
    auto* finger = under->add<Finger>();
    Button* walk = button("Walk", canvas(), {0, 0}, {40, 40});  // over the middle of Under (80 x 80 px)
    Button* locked = button("Locked", canvas(1), {-300, 0});
    locked->interactable = false;
    world.frames(1);

    world.pressScreen({600, 400});
    world.dragScreen({630, 400});  // off the button, still over Under's collider
    world.releaseScreen({630, 400});
    EXPECT_EQ(counts["Walk"], (Counts{1, 1, 0}));
    EXPECT_TRUE(finger->steps.empty()) << "no world drag, no scene step, for the whole gesture";

    // This point is the middle of Locked and far from Under, so a touch step on Under is not
    // possible here and only a scene step could show up.
    world.tapScreen({300, 400});  // a locked button swallows it too: no scene step
    EXPECT_TRUE(finger->steps.empty());

    // The button is made inactive and not just locked, since a locked one would still take the
    // press.
    walk->gameObject()->setActive(false);  // with the button gone the same press is the world's
    world.pressScreen({600, 400});
    world.dragScreen({610, 400});
    world.releaseScreen({610, 400});
    // In each phase the object under the finger gets its step before the scene gets its own.
    EXPECT_EQ(finger->steps, (std::vector<std::string>{"down", "scene down", "drag", "scene held", "up", "scene up"}));
}

// A world prop that reports its collider as a drag target, as the title's toys do.
class Toy : public Behaviour {
    MM_BEHAVIOUR(Toy)
public:
    // The true comes out as the target's drag flag, which is what tells a toy from a button in the
    // list.
    void touchTargets(std::vector<TouchTarget>& out) override { addColliderTarget(*gameObject(), true, out); }
};

TEST_F(Buttons, TargetsAreWhatAFingerCanReachNow) {
    Engine::get().createObject("cam")->add<Camera>();  // 80 px a world unit, world (0, 0) at the centre
    auto toy = [](const char* name, Vec3 at) {
        GameObject* o = Engine::get().createObject(name);
        o->setPosition(at);
        o->add<BoxCollider>();
        o->add<Toy>();
    };
    // World x -5 is 400 px left of the centre, so Free is found around (200, 400). UnderThePanel
    // lands on (1000, 400), the middle of Panel, which hides it.
    toy("Free", {-5, 0, 0});
    toy("UnderThePanel", {5, 0, 0});
    GameObject* ui = canvas();
    panel("Panel", ui, {400, 0}, {200, 200});
    button("Play", ui, {0, 200}, {120, 80});
    button("Locked", ui, {-200, 200})->interactable = false;
    button("Gone", ui, {900, 0});  // slid off the screen
    // Key covers the middle of Backdrop, so Backdrop is not listed as a target, although it is an
    // interactable button and on the screen.
    GameObject* backdrop = button("Backdrop", ui, {0, -200}, {400, 300})->gameObject();
    button("Key", backdrop, {0, 0}, {100, 100});  // the backdrop only catches presses beside it
    world.frames(1);

    std::map<std::string, std::pair<bool, Rect>> seen;
    for (const TouchTarget& t : Engine::get().touchTargets()) seen[t.object->name()] = {t.drag, t.box};
    // Free, Play and Key are left. Dropped are the toy below the panel, the locked button, the one
    // around x 1500 on a screen 1200 px wide, and the covered backdrop.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.at("Free").first);
    expectBox(seen.at("Free").second, {160, 360}, {240, 440}, "a toy, 80 px a unit");
    EXPECT_FALSE(seen.at("Play").first);
    expectBox(seen.at("Play").second, {540, 560}, {660, 640}, "play");
    expectBox(seen.at("Key").second, {550, 150}, {650, 250}, "the key on the backdrop");
}

TEST_F(Buttons, ButtonOnAPageScaledToZeroIsNotHit) {
    auto* page = Engine::get().createObject("Page", canvas());
    // At scale 0 the button shrinks to a single point, right where the tap lands, and must still
    // not count as hit. The same tap after the scale is restored shows that nothing else kept it
    // away.
    page->setLocalScale({0, 0, 1});
    button("OnPage", page, {0, 0});
    tap({0, 0});
    EXPECT_EQ(counts["OnPage"], Counts{});
    page->setLocalScale({1, 1, 1});
    tap({0, 0});
    EXPECT_EQ(counts["OnPage"], (Counts{1, 1, 1}));
}

TEST_F(Buttons, TurnedButtonIsHitOnItsShapeOnly) {
    Button* b = button("Turned", canvas(), {0, 0}, {400, 40});
    // The quarter turn makes the 400 x 40 button 40 wide and 400 tall, so it reaches 20 px to the
    // side and 200 px up. (150, 0) is now outside it and (0, 150) inside.
    b->gameObject()->setLocalRotation(90);
    tap({150, 0});  // inside the unturned shape only
    EXPECT_EQ(counts["Turned"], Counts{});
    tap({0, 150});
    EXPECT_EQ(counts["Turned"], (Counts{1, 1, 1}));
}

TEST_F(Buttons, IconOnAButtonPassesTheTapToIt) {
    Button* b = button("Play", canvas());
    // The icon's Image catches the pointer just as Panel does in the test of shielded buttons.
    // Being a child of the button, it hands the press up to it, where a sibling on top would
    // swallow it.
    panel("Icon", b->gameObject(), {0, 0}, {50, 50});
    tap({0, 0});
    EXPECT_EQ(counts["Play"], (Counts{1, 1, 1}));
}

TEST_F(Buttons, BindingsCallEveryBehaviourThatHasTheMethod) {
    auto* target = Engine::get().createObject("Manager");
    auto* r1 = target->add<Recorder>();
    auto* r2 = target->add<Recorder>();
    auto* other = Engine::get().createObject("Other");
    Button* b = button("Play", canvas());
    // The bindings run in list order, and each one calls both Recorders. Other has no behaviour at
    // all and Manager has none with a method "Missing"; each of these logs a line, and a binding
    // that fails does not stop the ones after it.
    b->onClick = {
        {target, "Hit", 3}, {target, "Hit", std::string("go")}, {other, "Hit", {}}, {target, "Missing", other}};
    tap({0, 0});
    EXPECT_EQ(r1->calls, (std::vector<std::string>{"Hit:3", "Hit:go"}));
    EXPECT_EQ(r2->calls, r1->calls);
    EXPECT_TRUE(world.log().contains("No method \"Hit\" on Other"));
    EXPECT_TRUE(world.log().contains("No method \"Missing\" on Manager"));
    EXPECT_EQ(counts["Play"].click, 1) << "code listeners run after bindings";

    // The binding stays in the button's list after its target is gone. The tap then logs the
    // missing target instead of calling into a destroyed object.
    Engine::get().destroy(target);
    world.frames(1);
    tap({0, 0});  // the binding let go of the destroyed object
    EXPECT_TRUE(world.log().contains("Binding \"Hit\" has no target"));
}

TEST_F(Buttons, ButtonsLeftWhenOthersGoStillLetGoOfADestroyedTarget) {
    auto* target = Engine::get().createObject("Manager");
    std::vector<Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        Button* b = button("B" + std::to_string(i), canvas(), {i * 200.f - 400, 0});
        // The target is its own argument here, so a destroyed object has to be cleared from two
        // places in one binding, and from the onRelease list as well.
        b->onClick = {{target, "Hit", target}};
        b->onRelease = {{target, "Hit", {}}};
        buttons.push_back(b);
    }
    // The first goes, and then the last, whose lists took the places of the first one's.
    Engine::get().destroy(buttons[0]->gameObject());
    world.frames(1);
    Engine::get().destroy(buttons[4]->gameObject());
    world.frames(1);
    Engine::get().destroy(target);
    world.frames(1);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(buttons[std::size_t(i)]->onClick[0].target, nullptr) << i;
        // The argument remains an object argument, now null; it does not become an empty one.
        EXPECT_EQ(buttons[std::size_t(i)]->onClick[0].arg, Arg(static_cast<GameObject*>(nullptr))) << i;
        EXPECT_EQ(buttons[std::size_t(i)]->onRelease[0].target, nullptr) << i;
    }
}

TEST_F(Buttons, CopiesBindToTheirOwnTree) {
    auto* prefab = Engine::get().createObject("Card", canvas());
    auto* rec = prefab->add<Recorder>();
    auto* face = Engine::get().createObject("Face", prefab);
    face->add<UIRect>()->size = {100, 100};
    // Target and argument both lie inside the tree that is copied, so the copy's binding has to
    // point at the copy's root and the copy's Face. The button has no Image: its UIRect is enough
    // for it to be hit.
    face->add<Button>()->onClick = {{prefab, "Hit", face}};
    auto* copy = Engine::get().instantiate(*prefab, prefab->parent());
    copy->setLocalPosition({300, 0, 0});
    tap({300, 0});
    EXPECT_TRUE(rec->calls.empty());
    // Both trees have a child called Face, so this text cannot tell them apart. The next check
    // compares the object itself.
    EXPECT_EQ(copy->get<Recorder>()->calls, (std::vector<std::string>{"Hit:Face"}));
    EXPECT_EQ(copy->child("Face")->get<Button>()->onClick[0].arg, Arg(copy->child("Face")));
}

TEST_F(Buttons, ScriptedTapFindsTheButtonByItsCentre) {
    auto* root = canvas();
    auto* corner = Engine::get().createObject("Pause", root);
    corner->setLocalPosition({-70, -70, 0});
    auto* r = corner->add<UIRect>();
    // The anchor is the top right corner, (1200, 800) on screen, and the offset of -70 on both
    // axes gives (1130, 730).
    r->anchor = {1, 1};
    corner->add<Button>();
    auto at = Engine::get().screenPointOf(*corner);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 1130, 1e-3f);
    EXPECT_NEAR(at->y, 730, 1e-3f);
    // Feeding the point back into the hit test shows that a tap at the reported centre really
    // reaches this button.
    EXPECT_EQ(buttonAt(*at), corner->get<Button>());
}

// Scene data reaches every field by name; a loader that knows bindings gets the list whole.
class BindingSetter : public test::Setter, public BindingVisitor {
public:
    using test::Setter::Setter;
    void binding(std::string_view, MethodBinding&) override {}
    // Notes the name of each list it is offered but replaces onClick alone, so the other lists
    // keep what they had.
    void bindings(std::string_view name, std::vector<MethodBinding>& list) override {
        seen.emplace(name);
        if (name == "onClick") list = given;
    }
    std::vector<MethodBinding> given;
};

TEST(UIReflect, SceneDataSetsFieldsByName) {
    test::World world;
    auto* target = Engine::get().createObject("Manager");
    // The button belongs to no object; reflect() works on the fields alone.
    Button b;
    BindingSetter set({{"interactable", false}});
    set.given = {{target, "Play", 2}};
    b.reflect(set);
    EXPECT_FALSE(b.interactable);
    ASSERT_EQ(b.onClick.size(), 1u);
    EXPECT_EQ(b.onClick[0], (MethodBinding{target, "Play", 2}));
    // reflect() has to offer these names even where the data gives no value, as for the colours. A
    // name left out here could not be set from a scene.
    for (const char* name : {"onClick", "onPress", "onRelease", "normalColor", "pressedColor", "disabledColor"})
        EXPECT_TRUE(set.seen.count(name)) << name;

    Image img;
    test::Setter imgSet({{"sprite", std::string("ui/btn_play")},
                         {"fillMethod", std::string("radial360")},
                         {"fillAmount", 0.25f},
                         {"preserveAspect", true}});
    img.reflect(imgSet);
    EXPECT_EQ(img.sprite, "ui/btn_play");
    EXPECT_EQ(img.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(img.fillAmount, 0.25f);
    EXPECT_TRUE(img.preserveAspect);

    // A second pass over the same image. Radial360 is still set from the first, so the check can
    // tell keeping the old value from falling back to a default.
    test::Setter bad({{"fillMethod", std::string("diagonal")}});
    img.reflect(bad);
    EXPECT_EQ(img.fillMethod, FillMethod::Radial360) << "bad data keeps the value";
    EXPECT_TRUE(world.log().contains(
        "Unknown fillMethod \"diagonal\" (one of: none, horizontal, vertical, radial360); kept \"radial360\""));
}

}  // namespace
