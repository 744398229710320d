// Frame time, sampled once per frame by the engine so that every reader in one frame sees the same clock.
#pragma once
#include <cstdint>

namespace mm::Time {

float deltaTime();           // seconds of the frame now running
double time();               // seconds since the start, at the start of this frame
std::uint64_t frameCount();  // frames begun so far

// Engine only.
void beginFrame(float dt);
void reset();

}  // namespace mm::Time
