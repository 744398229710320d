/*
 * Keeps listeners in subscription order, which is also the order raise calls them in.
 */
#include "platform/core/ActionEvent.h"

#include <algorithm>

namespace mm {

int ActionEvent::subscribe(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ActionEvent::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ActionEvent::raise() const {
    // Iterates a copy, since a listener that changes listeners_ would invalidate the loop.
    const auto now = listeners_;
    for (const auto& [id, fn] : now)
        if (fn) fn();
}

}  // namespace mm
