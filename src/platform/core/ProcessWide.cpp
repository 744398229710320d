/*
 * Constructing an OnEngineReset registers its reset function with the engine.
 */
#include "platform/core/ProcessWide.h"

#include "platform/core/Engine.h"

namespace mm {

OnEngineReset::OnEngineReset(const char* name, void (*reset)()) { Engine::get().addResetHook(name, reset); }

}  // namespace mm
