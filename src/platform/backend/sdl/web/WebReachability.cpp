// The browser's Reachability (the build picks this file for the web): the browser says whether it is online.
#include <emscripten.h>

#include "platform/backend/sdl/Reachability.h"

namespace mm::sdl {

Reachability::Reachability(bool offline, std::filesystem::path, std::filesystem::path) : offline_(offline) {}

bool Reachability::reachable() const {
    return !offline_ && EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace mm::sdl
