/*
 * Turns 8-bit truecolour, truecolour with alpha and palette PNG files into 32-bit SDL surfaces.
 * readPng loads the file, readChunks checks its chunks and gathers the header, palette and packed
 * bytes, and libdeflate inflates those into one buffer. Rows then undoes the filters in that
 * buffer and writes pixels to the surface, straight or blended down to a smaller size. Rows
 * borrows the buffer and the palette, which must outlive it, and works from the top down because a
 * filtered row may need the one above. A file it can't handle gives nullptr and no message.
 */
#include "platform/backend/sdl/Png.h"

#include <SDL_image.h>
#include <libdeflate.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Files.h"

namespace mm::sdl {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxSide = 16384;  // far past any art, and small enough that sizes can't overflow

// PNG numbers have the high byte first: 0, 0, 1, 2 gives 258. Each byte is widened before its
// shift, so a top byte of 128 or more can't run into an int's sign bit.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Picks whichever of left, above and above-left is nearest to a + b - c, with ties going to a,
// then b. For 10, 20 and 12 the aim is 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place; `prev` is the row above, already undone (zeros above the first).
bool unfilter(unsigned type, unsigned char* row, const unsigned char* prev, std::size_t n, std::size_t bpp) {
    // row starts after the filter byte. Sums wrap at 256, as the filters expect: 200 + 100 gives
    // 44.
    switch (type) {
        case 0: return true;
        case 1:
            for (std::size_t i = bpp; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + (prev[i] >> 1));
            // Added as int, so the carry survives the halving: 255 and 255 give 255.
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default: return false;
    }
}

// The inflated rows: unfiltered in order as they are first asked for (a filter reads the row above), and turned
// into 32-bit pixels.
class Rows {
public:
    Rows(unsigned char* raw, std::size_t rowBytes, std::size_t bpp, unsigned colorType, const Uint32* palette,
         std::uint32_t width, std::uint32_t height)
        : raw_(raw),
          rowBytes_(rowBytes),
          bpp_(bpp),
          colorType_(colorType),
          palette_(palette),
          width_(width),
          height_(height),
          zeros_(rowBytes, 0) {}

    // Every row, as it is.
    bool copyInto(SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            if (!pixels(std::uint32_t(y), row(s, y))) return false;
        return true;
    }

    // Shrunk to the surface's size exactly as SDL_SoftStretchLinear would (its fixed-point steps and rounding),
    // reading only the two source rows each output row blends: the whole picture is never made.
    bool shrinkInto(SDL_Surface* s) {
        // Both sides must be smaller than the picture's, as readPng checks, so the source has at
        // least two pixels each way and a Tap's index + 1 exists.
        const std::vector<Tap> across = taps(int(width_), s->w), down = taps(int(height_), s->h);
        // A cache of two converted rows; haveAbove and haveBelow hold their row numbers, -1 for
        // none yet.
        std::vector<Uint32> above(width_), below(width_);
        std::int64_t haveAbove = -1, haveBelow = -1;
        for (int y = 0; y < s->h; ++y) {
            const Tap v = down[std::size_t(y)];
            const std::uint32_t a = std::uint32_t(v.index), b = v.frac ? a + 1 : a;
            if (haveAbove != std::int64_t(a)) {
                // The lower row of the last output row may be the upper one of this: swapping
                // saves converting it again.
                if (haveBelow == std::int64_t(a)) {
                    std::swap(above, below);
                    std::swap(haveAbove, haveBelow);
                } else if (!pixels(a, above.data())) {
                    return false;
                }
                haveAbove = a;
            }
            if (b != a && haveBelow != std::int64_t(b)) {
                if (!pixels(b, below.data())) return false;
                haveBelow = b;
            }
            const Uint32* r1 = b != a ? below.data() : above.data();
            blendRow(above.data(), r1, v.frac, across, row(s, y));
        }
        return true;
    }

private:
    struct Tap {
        int index;  // the first of the two source pixels blended
        int frac;   // how much of the second, 0..128
    };

    // SDL's mapping of one axis (get_scaler_datas): destination pixel centres stepped in 16.16 fixed point.
    static std::vector<Tap> taps(int src, int dst) {
        // Shrinking 4 to 2: step is 2.0 (131072) and x0 is 0.5 (32768), so the centres fall at 0.5
        // and 2.5. That gives {0, 64} and {2, 64}: pixels 0 and 1 mixed evenly, then 2 and 3.
        const int step = int((std::int64_t(src) << 16) / dst);
        const int x0 = int((std::int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        std::vector<Tap> out(static_cast<std::size_t>(dst));
        for (int i = 0; i < dst; ++i) {
            const int fp = x0 + i * step;
            // Both ends are clamped so that index and index + 1 stay in the row; {src - 2, 128} is
            // the last pixel alone.
            if (fp < 0) out[std::size_t(i)] = {0, 0};
            else if ((fp >> 16) > src - 2) out[std::size_t(i)] = {src - 2, 128};
            else out[std::size_t(i)] = {fp >> 16, (fp >> 9) & 127};
        }
        return out;
    }

    // The blend SDL's SSE2 path makes: the two pixels down first (kept whole), then across, truncated once at
    // the end.
    static void blendRow(const Uint32* r0, const Uint32* r1, int fracDown, const std::vector<Tap>& across,
                         Uint32* out) {
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        // The weights add up to 128, so a channel reaches at most 255 * 128 = 32640, which still
        // fits the signed 16-bit lanes that _mm_madd_epi16 reads.
        const __m128i down1 = _mm_set1_epi16(short(fracDown)), down0 = _mm_set1_epi16(short(128 - fracDown));
        for (std::size_t x = 0; x < across.size(); ++x) {
            const Tap t = across[x];
            const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + t.index));
            const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + t.index));
            const __m128i down = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), down0),
                                               _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), down1));
            // Each channel of the left pixel beside the same of the right one, weighed and summed in pairs.
            const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
            const short f1 = short(t.frac), f0 = short(128 - t.frac);
            // Two weighings by 128 scaled the channels by 128 * 128 = 2^14, which the shift takes
            // off again.
            __m128i v = _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set_epi16(f1, f0, f1, f0, f1, f0, f1, f0)), 14);
            v = _mm_packs_epi32(v, v);
            out[x] = Uint32(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
        }
#else
        // The same sums one channel at a time. With 10 on the left, 20 on the right and f1 = 64,
        // (1280 * 64 + 2560 * 64) >> 14 gives 15.
        const Uint32 d1 = Uint32(fracDown), d0 = 128 - d1;
        for (std::size_t x = 0; x < across.size(); ++x) {
            const Tap t = across[x];
            const Uint32 f1 = Uint32(t.frac), f0 = 128 - f1;
            Uint32 pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [shift](Uint32 p) { return p >> shift & 0xff; };
                const Uint32 left = c(r0[t.index]) * d0 + c(r1[t.index]) * d1;
                const Uint32 right = c(r0[t.index + 1]) * d0 + c(r1[t.index + 1]) * d1;
                pixel |= ((left * f0 + right * f1) >> 14) << shift;
            }
            out[x] = pixel;
        }
#endif
    }

    static Uint32* row(SDL_Surface* s, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch));
    }

    // Row y as 32-bit pixels; false when a row up to it has a filter no PNG has.
    bool pixels(std::uint32_t y, Uint32* out) {
        // Rows skipped by the shrinking are undone as well, since later ones may build on them;
        // unfiltered_ only grows, so none is undone twice.
        for (; unfiltered_ <= y; ++unfiltered_) {
            unsigned char* r = raw_ + std::size_t(unfiltered_) * (rowBytes_ + 1);
            // r is at this row's filter byte, so going back rowBytes_ lands just past the filter
            // byte of the row above.
            const unsigned char* prev = unfiltered_ ? r - rowBytes_ : zeros_.data();
            if (!unfilter(r[0], r + 1, prev, rowBytes_, bpp_)) return false;
        }
        const unsigned char* in = raw_ + std::size_t(y) * (rowBytes_ + 1) + 1;
        if (colorType_ == 2) {
            for (std::uint32_t x = 0; x < width_; ++x, in += 3)
                out[x] = 0xff000000 | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
        } else if (colorType_ == 6) {
            for (std::uint32_t x = 0; x < width_; ++x, in += 4)
                out[x] = Uint32(in[3]) << 24 | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
        } else {
            for (std::uint32_t x = 0; x < width_; ++x) out[x] = palette_[in[x]];
        }
        return true;
    }

    unsigned char* raw_;
    std::size_t rowBytes_, bpp_;
    unsigned colorType_;
    const Uint32* palette_;
    std::uint32_t width_, height_;
    std::vector<unsigned char> zeros_;
    std::uint32_t unfiltered_ = 0;  // rows before this one are unfiltered in place
};

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
}  // namespace

namespace {
// What the chunks of a file of ours say: its header, its palette (with tRNS's alphas) and its packed pixels.
struct Chunks {
    std::uint32_t width = 0, height = 0;
    unsigned colorType = 0;
    Uint32 palette[256];
    std::size_t paletteSize = 0;
    std::vector<unsigned char> packed;
};

// False for a file of another kind than ours, or broken.
bool readChunks(std::span<const unsigned char> data, Chunks& c) {
    if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return false;
    bool header = false;
    std::fill(std::begin(c.palette), std::end(c.palette), 0xff000000u);  // past the palette: opaque black, as in libpng
    for (std::size_t at = 8;;) {
        // 12 bytes are the least a chunk takes: length, type and CRC. at never passes the end, so
        // the subtraction can't wrap.
        if (data.size() - at < 12) return false;
        const std::uint32_t length = be32(&data[at]);
        const unsigned char* type = &data[at + 4];
        // Compared with what is left instead of added to at, so a huge length can't overflow.
        if (length > data.size() - at - 12) return false;
        const unsigned char* body = &data[at + 8];
        at += 12 + std::size_t(length);
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            header = true;
            c.width = be32(body);
            c.height = be32(body + 4);
            c.colorType = body[9];
            const bool ours = body[8] == 8 && (c.colorType == 2 || c.colorType == 3 || c.colorType == 6) &&
                              body[10] == 0 && body[11] == 0 && body[12] == 0;
            if (!ours) return false;
            if (c.width == 0 || c.height == 0 || c.width > kMaxSide || c.height > kMaxSide) return false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length > 3 * 256) return false;
            c.paletteSize = length / 3;
            for (std::size_t i = 0; i < c.paletteSize; ++i)
                c.palette[i] = 0xff000000 | Uint32(body[3 * i]) << 16 | Uint32(body[3 * i + 1]) << 8 | body[3 * i + 2];
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (c.colorType != 3) return false;  // a colour key on truecolour: left to SDL_image
            // Entries past the end of tRNS stay opaque. An alpha of 128 turns 0xff112233 into
            // 0x80112233.
            for (std::size_t i = 0; i < length && i < 256; ++i)
                c.palette[i] = (c.palette[i] & 0x00ffffff) | Uint32(body[i]) << 24;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The packed stream may be cut anywhere between IDAT chunks, so the parts are joined
            // before inflating.
            c.packed.insert(c.packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        } else if (!(type[0] & 0x20)) {
            // A capital first letter marks a chunk that readers must know; with bit 0x20 set, as
            // in tEXt, it is skipped.
            return false;  // a chunk we would have to understand
        }
    }
    return c.colorType != 3 || c.paletteSize != 0;
}
}  // namespace

// The caller owns the surface. opaque means something only when one is returned.
SDL_Surface* readPng(const std::filesystem::path& file, Uint32 opaqueFormat, float scale, bool& opaque) {
    std::string bytes, error;
    if (!readFile(file, bytes, error)) return nullptr;
    Chunks chunks;
    if (!readChunks({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, chunks)) return nullptr;
    const std::uint32_t width = chunks.width, height = chunks.height;
    const unsigned colorType = chunks.colorType;
    const Uint32* palette = chunks.palette;
    const std::vector<unsigned char>& packed = chunks.packed;

    const std::size_t bpp = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
    const std::size_t rowBytes = std::size_t(width) * bpp, stride = rowBytes + 1;
    // With both sides capped by readChunks, the most is (16384 * 4 + 1) * 16384 = 1073758208
    // bytes.
    const std::size_t rawSize = stride * height;
    std::unique_ptr<unsigned char[]> raw(new (std::nothrow) unsigned char[rawSize]);
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!raw || !inflater) return nullptr;
    // With nullptr for the size written, libdeflate succeeds only if the data fills rawSize
    // exactly, so no byte of the uninitialised buffer is read later.
    if (libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), raw.get(), rawSize, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return nullptr;

    opaque = colorType == 2;
    if (colorType == 3) {
        // Asks all 256 entries, used by a pixel or not; those past the palette are opaque unless
        // tRNS changed them.
        opaque = true;
        for (std::size_t i = 0; i < 256; ++i) opaque = opaque && (palette[i] >> 24) == 0xff;
    }
    // Both formats keep the colours in the same bits, so Rows writes the same pixels to either.
    const Uint32 format = opaque && opaqueFormat == SDL_PIXELFORMAT_RGB888 ? opaqueFormat
                                                                           : Uint32(SDL_PIXELFORMAT_ARGB8888);
    Rows rows{raw.get(), rowBytes, bpp, colorType, palette, width, height};
    int w = int(width), h = int(height);
    const bool shrink = shrunkSize(int(width), int(height), scale, w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!s) return nullptr;
    const bool read = shrink ? rows.shrinkInto(s) : rows.copyInto(s);
    if (!read) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Scans the finished surface, so after a shrink there are fewer pixels to look at. One alpha
    // of 0xf0 among 0xff leaves 0xf0000000, not opaque.
    if (colorType == 6) {
        Uint32 alphas = 0xff000000;
        for (int y = 0; y < s->h; ++y) {
            const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) alphas &= px[x];
        }
        opaque = alphas == 0xff000000;
    }
    return s;
}

}  // namespace mm::sdl
