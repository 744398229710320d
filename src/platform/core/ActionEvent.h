// An event without arguments that behaviours raise for whoever subscribed (the drag props' down, move and up).
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace mm {

// Any number of listeners, each removable by the id subscribe gave.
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

}  // namespace mm
