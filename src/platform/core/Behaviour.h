// Game code is written as behaviours: components whose steps the engine calls.
//
// Lifecycle (one object, in this order):
//   Awake      once, when the object is first active in the hierarchy (at scene load, copy, or add)
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before the first Update on which it is active and enabled
//   Update     every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also just before OnDestroy)
//   OnDestroy  once, when its object (or the behaviour itself) is destroyed at the end of a frame
// Touch and contact steps run while active and enabled; see Engine.h for the order of one frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Running.h"
#include "platform/core/TouchTarget.h"

namespace mm {

class GameObject;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}  // a copy starts its lifecycle afresh
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The primary pointer went down over this object's collider, moves while held, is released.
    virtual void OnTouchDown() {}
    virtual void OnTouchDrag() {}
    virtual void OnTouchUp() {}
    // The scene's own touch steps: the primary pointer anywhere on the screen, for every press no UI element
    // took; one of the three a frame (see the pointer route in Engine.h).
    virtual void OnPointerDown() {}
    virtual void OnPointerHeld() {}
    virtual void OnPointerUp() {}
    // What of the scene this behaviour would take a finger on now (the `targets` report); most take none.
    virtual void touchTargets(std::vector<TouchTarget>& /*out*/) {}
    // A trigger box and a collider started to overlap; `other` is the object on the far side.
    virtual void OnContactEnter(GameObject& /*other*/) {}
    // The player left the game (the app went to the background, the page was hidden): true; came back: false.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs the routine up to its first wait at once; it then lives until it ends or this behaviour goes.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls the method registered under `name` (see reflect) after `seconds`.
    void invoke(std::string_view name, float seconds);
    void cancelInvoke(std::string_view name = {});
    // Calls a registered method now; false when there is none of that name.
    bool callMethod(std::string_view name, const Arg& arg = {});

    // The behaviour whose code runs now: one of its steps, a routine or delayed call of its own, a method called
    // by name, the completion of a tween bound to it; nullptr outside them (a test's own code, a code listener
    // of a UI button). Fluent tweens made meanwhile are bound to it (TweenEngine.h). A plain C++ call into another
    // behaviour still runs as the caller; call it by name (callMethod) to run as it.
    static Behaviour* running();
    // Marks `b` as running for its lifetime; the engine wraps each call into a behaviour with one.
    using Running = RunningBehaviour;

protected:
    void onActivityChanged(bool nowActive) override;

private:
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Behaviours are made by class name from scene data; register each in its .cpp.
#define MM_BEHAVIOUR(Type) MM_COMPONENT(Type)

}  // namespace mm
