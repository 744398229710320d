// A quick reader for the PNG kinds the art pipeline writes (8-bit truecolour, with or without alpha, and 8-bit
// palette), straight into a 32-bit surface and shrunk while it is read. SDL_image and SDL's stretch took about
// twice as long over the same pictures: a slower inflate, two more passes (a format conversion and an opacity
// scan), and each picture made whole before it was shrunk, whose fresh memory is much of the cost. Screenshots are
// written by PngSave.cpp, on every platform.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace mm::sdl {

// Opaque images come in `opaqueFormat` when it is SDL_PIXELFORMAT_RGB888 (the usual window format: the same
// bytes less the alpha), the others in SDL_PIXELFORMAT_ARGB8888; `opaque` says whether no pixel lets anything
// through. An image shrunk by `scale` (see shrunkSize) is shrunk as it is read, as SDL_SoftStretchLinear
// would shrink it: the picture at full size is never made. nullptr for any file it does not read (another kind:
// grey, 16-bit, interlaced, a colour key on truecolour; or a broken one): SDL_image reads those, or says what
// is wrong with them.
SDL_Surface* readPng(const std::filesystem::path& file, Uint32 opaqueFormat, float scale, bool& opaque);

// The size of a w x h image decoded at `scale` (each side rounded, at least 1); true when that is smaller on
// both sides, which is when it is shrunk at all.
inline bool shrunkSize(int w, int h, float scale, int& outW, int& outH) {
    outW = std::max(1, int(std::lround(float(w) * scale)));
    outH = std::max(1, int(std::lround(float(h) * scale)));
    return outW < w && outH < h;
}

// Reads back what `renderer` drew into its output and writes it to `file` as a PNG; false with a message when it
// can't.
bool savePng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);

}  // namespace mm::sdl
