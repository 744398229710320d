/*
 * Keeps the frame clock in three globals: beginFrame moves them on together, the getters just
 * read, and reset zeroes them.
 */
#include "platform/core/Time.h"

namespace mm::Time {
namespace {
float g_dt = 0;
double g_time = 0;
std::uint64_t g_frames = 0;
}  // namespace

float deltaTime() { return g_dt; }
double time() { return g_time; }
std::uint64_t frameCount() { return g_frames; }

void beginFrame(float dt) {
    g_dt = dt;
    g_time += dt;
    ++g_frames;
}

void reset() {
    g_dt = 0;
    g_time = 0;
    g_frames = 0;
}

}  // namespace mm::Time
