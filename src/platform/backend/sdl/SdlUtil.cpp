#include "platform/backend/sdl/SdlUtil.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace mm::sdl {

void logOnce(const std::string& key, const std::string& line) {
    static std::mutex m;
    static std::set<std::string> seen;
    {
        std::lock_guard lock(m);
        if (!seen.insert(key).second) return;
    }
    log(line);
}

std::string lastError() {
    const char* e = SDL_GetError();
    return e && *e ? std::string(e) : std::string("unknown error");
}

void initImageAndText() {
    static const bool done = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            logOnce("img-init", "SDL_image could not start: " + lastError());
        if (!TTF_WasInit() && TTF_Init() != 0) logOnce("ttf-init", "SDL_ttf could not start: " + lastError());
        return true;
    }();
    (void)done;
}

namespace {

// x / 255 rounded down, exact for every product of two bytes (the vector loop below does the same).
unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool blendFill(SDL_Surface* target, const SDL_FRect& box, const SDL_Rect* clip, SDL_Color color) {
    if (!target || SDL_MUSTLOCK(target)) return false;
    const Uint32 format = target->format->format;
    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!withAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
    // SDL truncates toward zero, and makes every box at least a pixel wide and high.
    SDL_Rect r{int(box.x), int(box.y), std::max(int(box.w), 1), std::max(int(box.h), 1)};
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect bounds = whole;
    if (clip && !SDL_IntersectRect(clip, &whole, &bounds)) return true;
    if (!SDL_IntersectRect(&r, &bounds, &r)) return true;

    // Each byte becomes byte * (255 - a) / 255 + added, as SDL has it: the colour premultiplied by a; alpha
    // gains a itself; XRGB's unused byte is left 0.
    const unsigned a = color.a, keep = 255 - a;
    const uint8_t mul[4] = {uint8_t(keep), uint8_t(keep), uint8_t(keep), uint8_t(withAlpha ? keep : 0)};
    const uint8_t add[4] = {uint8_t(div255(color.b * a)), uint8_t(div255(color.g * a)),
                            uint8_t(div255(color.r * a)), uint8_t(withAlpha ? a : 0)};  // in memory order
    auto byteOf = [](int i) { return SDL_BYTEORDER == SDL_LIL_ENDIAN ? i : 3 - i; };

    // Two pixels at a time, each byte widened to 16 bits.
    using Bytes = uint8_t __attribute__((vector_size(8)));
    using Wide = uint16_t __attribute__((vector_size(16)));
    Wide mulW, addW;
    for (int i = 0; i < 8; ++i) {
        mulW[i] = mul[byteOf(i % 4)];
        addW[i] = add[byteOf(i % 4)];
    }
    const std::size_t rowBytes = std::size_t(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(target->pixels) + std::ptrdiff_t(y) * target->pitch + r.x * 4;
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            Bytes px;
            std::memcpy(&px, row + i, 8);
            const Wide t = __builtin_convertvector(px, Wide) * mulW;
            px = __builtin_convertvector(((t + 1 + (t >> 8)) >> 8) + addW, Bytes);
            std::memcpy(row + i, &px, 8);
        }
        for (; i < rowBytes; ++i)
            row[i] = uint8_t(div255(unsigned(row[i]) * mul[byteOf(int(i % 4))]) + add[byteOf(int(i % 4))]);
    }
    return true;
}

}  // namespace mm::sdl
