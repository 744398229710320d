// Makes its object draggable by touch and puts it back where it started when the finger lifts. The scanner
// counter adds it to its scanner at run time. Needs a collider on the object; plays the sound objects "touch"
// (down) and "click" (release).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

// An event without arguments: any number of listeners, each removable by the id subscribe gave.
class ActionEvent {
public:
    ActionEvent() = default;
    // A copied behaviour starts with no listeners: they belong to whoever subscribed to the original.
    ActionEvent(const ActionEvent&) {}
    ActionEvent& operator=(const ActionEvent&) = delete;
    int subscribe(std::function<void()> listener);
    void unsubscribe(int id);
    bool hasListeners() const { return !listeners_.empty(); }
    // Listeners may subscribe or unsubscribe while it is raised; the ones present at the call are called.
    void raise() const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

class Cash_drag : public mm::Behaviour {
    MM_BEHAVIOUR(Cash_drag)
public:
    mm::Vec3 offset{0, 0, 0};
    mm::Vec3 Pos{0, 0, 0};  // local position at start; the object returns there on release
    ActionEvent ActionDownEvent;
    ActionEvent ActionMoveEvent;
    ActionEvent ActionUpEvent;

    void Start() override;
    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;

private:
    mm::Vec3 pointerWorld() const;
    bool posTaken_ = false;
};
