#include "platform/backend/sdl/Png.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace mm::sdl {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxSide = 16384;  // far past any art, and small enough that sizes can't overflow

std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool readWhole(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(std::size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place; `prev` is the row above, already undone (zeros above the first).
bool unfilter(unsigned type, unsigned char* row, const unsigned char* prev, std::size_t n, std::size_t bpp) {
    switch (type) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + (prev[i] >> 1));
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
}  // namespace

SDL_Surface* readPng(const std::filesystem::path& file, Uint32 opaqueFormat, bool& opaque) {
    std::vector<unsigned char> data;
    if (!readWhole(file, data)) return nullptr;
    if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return nullptr;

    std::uint32_t width = 0, height = 0;
    unsigned colorType = 0;
    bool header = false;
    Uint32 palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xff000000u);  // past the palette: opaque black, as in libpng
    std::size_t paletteSize = 0;
    std::vector<unsigned char> packed;
    for (std::size_t at = 8;;) {
        if (data.size() - at < 12) return nullptr;
        const std::uint32_t length = be32(&data[at]);
        const unsigned char* type = &data[at + 4];
        if (length > data.size() - at - 12) return nullptr;
        const unsigned char* body = &data[at + 8];
        at += 12 + std::size_t(length);
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return nullptr;
            header = true;
            width = be32(body);
            height = be32(body + 4);
            colorType = body[9];
            const bool ours = body[8] == 8 && (colorType == 2 || colorType == 3 || colorType == 6) &&
                              body[10] == 0 && body[11] == 0 && body[12] == 0;
            if (!ours) return nullptr;
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length > 3 * 256) return nullptr;
            paletteSize = length / 3;
            for (std::size_t i = 0; i < paletteSize; ++i)
                palette[i] = 0xff000000 | Uint32(body[3 * i]) << 16 | Uint32(body[3 * i + 1]) << 8 | body[3 * i + 2];
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (colorType != 3) return nullptr;  // a colour key on truecolour: left to SDL_image
            for (std::size_t i = 0; i < length && i < 256; ++i)
                palette[i] = (palette[i] & 0x00ffffff) | Uint32(body[i]) << 24;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        } else if (!(type[0] & 0x20)) {
            return nullptr;  // a chunk we would have to understand
        }
    }
    if (colorType == 3 && paletteSize == 0) return nullptr;

    const std::size_t bpp = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
    const std::size_t rowBytes = std::size_t(width) * bpp, stride = rowBytes + 1;
    const std::size_t rawSize = stride * height;
    std::unique_ptr<unsigned char[]> raw(new (std::nothrow) unsigned char[rawSize]);
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!raw || !inflater) return nullptr;
    if (libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), raw.get(), rawSize, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return nullptr;

    opaque = colorType == 2;
    if (colorType == 3) {
        opaque = true;
        for (std::size_t i = 0; i < 256; ++i) opaque = opaque && (palette[i] >> 24) == 0xff;
    }
    const Uint32 format = opaque && opaqueFormat == SDL_PIXELFORMAT_RGB888 ? opaqueFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, format);
    if (!s) return nullptr;

    std::vector<unsigned char> zeros(rowBytes, 0);
    const unsigned char* prev = zeros.data();
    Uint32 alphas = 0xff;
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* row = raw.get() + std::size_t(y) * stride;
        if (!unfilter(row[0], row + 1, prev, rowBytes, bpp)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        const unsigned char* in = row + 1;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch));
        if (colorType == 2) {
            for (std::uint32_t x = 0; x < width; ++x, in += 3)
                out[x] = 0xff000000 | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
        } else if (colorType == 6) {
            for (std::uint32_t x = 0; x < width; ++x, in += 4) {
                out[x] = Uint32(in[3]) << 24 | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
                alphas &= in[3];
            }
        } else {
            for (std::uint32_t x = 0; x < width; ++x) out[x] = palette[in[x]];
        }
        prev = row + 1;
    }
    if (colorType == 6) opaque = alphas == 0xff;
    return s;
}

}  // namespace mm::sdl
