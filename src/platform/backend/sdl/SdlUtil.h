// Small helpers at the SDL edge: a failing call leaves one message; we log it once and move on.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/core/Math.h"

namespace mm::sdl {

// Logs `line` through mm::log the first time `key` is seen in this process; later calls are silent.
void logOnce(const std::string& key, const std::string& line);
// SDL_GetError() as a string, or "unknown error" when SDL left none.
std::string lastError();
// SDL_image (PNG) and SDL_ttf, once per process; a failure is logged once and drawing goes on without them.
void initImageAndText();

// What SDL's software renderer makes of SDL_RenderFillRectF with SDL_BLENDMODE_BLEND on `target` (its own
// truncation of the box, cut to `clip` or else the surface), pixel for pixel, but 16 bytes at a time: SDL mixes
// pixel by pixel, about 3 ms for a dim over a 1200x800 frame. False, with nothing drawn, for surfaces other than
// 32-bit XRGB or ARGB.
bool blendFill(SDL_Surface* target, const SDL_FRect& box, const SDL_Rect* clip, SDL_Color color);

// A box of a 32-bit image where every pixel is fully opaque, as fractions of its width and height (v up): the
// largest around its middle, less `inset` pixels on each side, as a smooth stretch mixes in the next pixel. Empty
// when the middle is see-through; all of it for an image without alpha.
Rect solidBox(const SDL_Surface* image, int inset = 2);

}  // namespace mm::sdl
