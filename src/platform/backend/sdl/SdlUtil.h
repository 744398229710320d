// Small helpers at the SDL edge: a failing call leaves one message; we log it once and move on.
#pragma once
#include <SDL.h>

#include <string>

namespace mm::sdl {

// Logs `line` through mm::log the first time `key` is seen in this process; later calls are silent.
void logOnce(const std::string& key, const std::string& line);
// SDL_GetError() as a string, or "unknown error" when SDL left none.
std::string lastError();
// SDL_image (PNG) and SDL_ttf, once per process; a failure is logged once and drawing goes on without them.
void initImageAndText();

}  // namespace mm::sdl
