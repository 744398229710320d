// Internet reachability in a browser: the browser's own answer (navigator.onLine). No threads, no probes.
#pragma once

namespace mm::sdl {

class WebReachability {
public:
    explicit WebReachability(bool offline) : offline_(offline) {}
    bool reachable() const;

private:
    bool offline_;
};

}  // namespace mm::sdl
