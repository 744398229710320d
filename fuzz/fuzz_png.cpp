// The game's own PNG reader on arbitrary bytes, at full size and shrunk while read, in both pixel formats: it
// reads the picture or gives nullptr (SDL_image then has its say), and never reads or writes out of bounds.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "FuzzCheck.h"
#include "platform/backend/sdl/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::scratch("png") / "art.png";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    for (float scale : {1.f, 0.37f})
        for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_ARGB8888)}) {
            bool opaque = false;
            SDL_Surface* s = mm::sdl::readPng(file, format, scale, opaque);
            if (!s) continue;
            if (s->w < 1 || s->h < 1 || s->pitch < s->w * 4) std::abort();
            // Every pixel is there to be read.
            volatile unsigned sum = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) sum += static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            SDL_FreeSurface(s);
        }
    return 0;
}
