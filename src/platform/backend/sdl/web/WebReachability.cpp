/*
 * When offline_ is set the browser isn't asked and the answer is false.
 */
#include "platform/backend/sdl/web/WebReachability.h"

#include <emscripten.h>

namespace mm::sdl {

bool WebReachability::reachable() const {
    return !offline_ && EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace mm::sdl
