// A quick reader for the PNG kinds the art pipeline writes (8-bit truecolour, with or without alpha, and 8-bit
// palette), straight into a 32-bit surface. SDL_image's path decodes the same files at a third of the speed: its
// inflate is slower and every image takes two more passes (a format conversion and an opacity scan).
#pragma once
#include <SDL.h>

#include <filesystem>

namespace mm::sdl {

// Opaque images come in `opaqueFormat` when it is SDL_PIXELFORMAT_RGB888 (the usual window format: the same
// bytes less the alpha), the others in SDL_PIXELFORMAT_ARGB8888; `opaque` says whether any pixel lets anything
// through. nullptr for any file it does not read (another kind: grey, 16-bit, interlaced, a colour key on
// truecolour; or a broken one): SDL_image reads those, or says what is wrong with them.
SDL_Surface* readPng(const std::filesystem::path& file, Uint32 opaqueFormat, bool& opaque);

}  // namespace mm::sdl
