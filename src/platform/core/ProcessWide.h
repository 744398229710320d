// Process-wide values (statics that carry data between scenes) go back to their fresh-process values at every
// Engine::reset(); tests reset before each case. The owner declares the reset right beside its values:
//
//   static inline int score = 0;
//   static inline const mm::OnEngineReset resetScore{"Game.score", [] { score = 0; }};
//
// so the one place that defines a value also says what "fresh" means for it.
#pragma once

namespace mm {

struct OnEngineReset {
    // `name` keeps the hook unique (one per owner); `reset` runs at every Engine::reset().
    OnEngineReset(const char* name, void (*reset)());
};

}  // namespace mm
