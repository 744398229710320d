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
    const uint8_t add[4] = {uint8_t(div255(color.b * a)), uint8_t(div255(color.g * a)), uint8_t(div255(color.r * a)),
                            uint8_t(withAlpha ? a : 0)};  // in memory order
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

Rect solidBox(const SDL_Surface* image, int inset) {
    if (!image || image->w <= 0 || image->h <= 0 || image->format->BytesPerPixel != 4 || SDL_MUSTLOCK(image)) return {};
    const Uint32 alpha = image->format->Amask;
    if (alpha == 0) return {{0, 0}, {1, 1}};
    const int w = image->w, h = image->h, cx = w / 2, cy = h / 2;
    auto row = [&](int y) {
        const auto* bytes = static_cast<const Uint8*>(image->pixels) + std::ptrdiff_t(y) * image->pitch;
        return reinterpret_cast<const Uint32*>(bytes);
    };
    // Each row's opaque run through the middle column, then the rows around the middle row whose runs share the
    // widest box.
    std::vector<int> left(std::size_t(h), 0), right(std::size_t(h), -1);
    for (int y = 0; y < h; ++y) {
        const Uint32* px = row(y);
        if ((px[cx] & alpha) != alpha) continue;
        // Four pixels a step while all four are opaque, then one at a time.
        int l = cx, r = cx;
        while (l >= 4 && (px[l - 1] & px[l - 2] & px[l - 3] & px[l - 4] & alpha) == alpha) l -= 4;
        while (l > 0 && (px[l - 1] & alpha) == alpha) --l;
        while (r + 4 < w && (px[r + 1] & px[r + 2] & px[r + 3] & px[r + 4] & alpha) == alpha) r += 4;
        while (r + 1 < w && (px[r + 1] & alpha) == alpha) ++r;
        left[std::size_t(y)] = l;
        right[std::size_t(y)] = r;
    }
    if (right[std::size_t(cy)] < 0) return {};
    // Running bounds from the middle row outwards, up and down.
    struct Span {
        int l, r;
    };
    std::vector<Span> up, down;
    for (int y = cy, l = 0, r = w; y >= 0 && right[std::size_t(y)] >= 0; --y) {
        l = std::max(l, left[std::size_t(y)]);
        r = std::min(r, right[std::size_t(y)]);
        up.push_back({l, r});
    }
    for (int y = cy, l = 0, r = w; y < h && right[std::size_t(y)] >= 0; ++y) {
        l = std::max(l, left[std::size_t(y)]);
        r = std::min(r, right[std::size_t(y)]);
        down.push_back({l, r});
    }
    long best = -1;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t a = 0; a < up.size(); ++a)
        for (std::size_t b = 0; b < down.size(); ++b) {
            const int l = std::max(up[a].l, down[b].l), r = std::min(up[a].r, down[b].r);
            const long area = long(r - l + 1) * long(a + b + 1);
            if (area > best) {
                best = area;
                x0 = l;
                x1 = r;
                y0 = cy - int(a);
                y1 = cy + int(b);
            }
        }
    x0 += inset;
    x1 -= inset;
    y0 += inset;
    y1 -= inset;
    if (x0 > x1 || y0 > y1) return {};
    return {{float(x0) / float(w), 1.f - float(y1 + 1) / float(h)},
            {float(x1 + 1) / float(w), 1.f - float(y0) / float(h)}};
}

}  // namespace mm::sdl
