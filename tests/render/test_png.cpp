// The quick PNG reader against SDL_image and SDL's stretch, which it stands in for: the same pixels for every
// kind it takes, whole or shrunk, and nothing (so that SDL_image reads it or says why not) for every kind or
// fault it doesn't.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/Png.h"

namespace mm {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& body) {
    put32(out, std::uint32_t(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// A small PNG with every row filter in turn (row y has filter y % 5), made here so that each filter is
// certain to be met: the build's optimiser picks "none" for all of the art.
struct PngKind {
    const char* name;
    unsigned colorType, depth = 8, interlace = 0;
    bool palAlpha = false;  // a tRNS chunk on a palette image
};

Bytes makePng(const PngKind& kind, int w, int h, int badFilterRow = -1) {
    const unsigned channels = kind.colorType == 2 ? 3 : kind.colorType == 6 ? 4 : 1;
    const std::size_t bpp = channels, rowBytes = std::size_t(w) * channels;
    Bytes plain(rowBytes * std::size_t(h));
    // Gradients on the left, a few levels at random on the right: every predictor wins somewhere, and the
    // Paeth predictor meets its ties.
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            plain[std::size_t(y) * rowBytes + i] =
                static_cast<unsigned char>(i < rowBytes / 2 ? i * 7 + std::size_t(y) * 13 : ((seed >> 16) % 3) * 100);
        }
    if (kind.colorType == 3)
        for (auto& b : plain) b %= 16;
    Bytes filtered;
    for (int y = 0; y < h; ++y) {
        const unsigned type = unsigned(y) % 5;
        filtered.push_back(static_cast<unsigned char>(y == badFilterRow ? 7 : type));
        const unsigned char* row = &plain[std::size_t(y) * rowBytes];
        const unsigned char* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
            int predicted = 0;
            if (type == 1) predicted = a;
            if (type == 2) predicted = b;
            if (type == 3) predicted = (a + b) / 2;
            if (type == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            filtered.push_back(static_cast<unsigned char>(row[i] - predicted));
        }
    }
    libdeflate_compressor* zip = libdeflate_alloc_compressor(6);
    Bytes packed(libdeflate_zlib_compress_bound(zip, filtered.size()));
    packed.resize(libdeflate_zlib_compress(zip, filtered.data(), filtered.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(zip);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, std::uint32_t(w));
    put32(header, std::uint32_t(h));
    header.insert(header.end(), {static_cast<unsigned char>(kind.depth), static_cast<unsigned char>(kind.colorType), 0,
                                 0, static_cast<unsigned char>(kind.interlace)});
    chunk(out, "IHDR", header);
    if (kind.colorType == 3) {
        Bytes palette;
        for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {static_cast<unsigned char>(i * 16), 200, 40});
        chunk(out, "PLTE", palette);
        if (kind.palAlpha) chunk(out, "tRNS", {0, 128, 255, 255, 64});
    }
    chunk(out, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});  // skipped: not critical
    // Split in two, as encoders do, so the data must be joined.
    const std::size_t half = packed.size() / 2;
    chunk(out, "IDAT", Bytes(packed.begin(), packed.begin() + std::ptrdiff_t(half)));
    chunk(out, "IDAT", Bytes(packed.begin() + std::ptrdiff_t(half), packed.end()));
    chunk(out, "IEND", {});
    return out;
}

fs::path write(const std::string& name, const Bytes& bytes) {
    fs::path file = fs::path(::testing::TempDir()) / (name + ".png");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

// The way images were read before the quick reader: SDL_image, then SDL's linear stretch when shrunk.
Surface viaSdlImage(const fs::path& file, float scale) {
    Surface loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return nullptr;
    Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    int w = 0, h = 0;
    if (!s || !sdl::shrunkSize(s->w, s->h, scale, w, h)) return s;
    Surface small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (SDL_SoftStretchLinear(s.get(), nullptr, small.get(), nullptr) != 0) return nullptr;
    return small;
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Same picture: every pixel equal, except that a fully transparent one may have any colour.
void expectSame(const fs::path& file, Uint32 opaqueFormat, float scale) {
    SCOPED_TRACE(file.string() + " at " + std::to_string(scale));
    Surface ours;
    bool opaque = false;
    ours.reset(sdl::readPng(file, opaqueFormat, scale, opaque));
    ASSERT_TRUE(ours);
    Surface theirs = viaSdlImage(file, scale);
    ASSERT_TRUE(theirs) << IMG_GetError();
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    const bool rgbOnly = ours->format->format == SDL_PIXELFORMAT_RGB888;
    EXPECT_EQ(rgbOnly, opaque && opaqueFormat == SDL_PIXELFORMAT_RGB888);
    if (!rgbOnly) {
        EXPECT_EQ(ours->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    }
    bool allOpaque = true;
    int differ = 0;
    for (int y = 0; y < ours->h; ++y)
        for (int x = 0; x < ours->w; ++x) {
            const Uint32 a = pixel(ours.get(), x, y), b = pixel(theirs.get(), x, y);
            allOpaque = allOpaque && (b >> 24) == 0xff;
            if (rgbOnly) differ += (a & 0xffffff) != (b & 0xffffff);
            else if ((b >> 24) == 0) differ += (a >> 24) != 0;
            else differ += a != b;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(opaque, allOpaque);
}

// As the art is drawn: whole, shrunk for an 800-pixel-high window, and shrunk a lot.
constexpr float kScales[] = {1.f, 800.f / 1080.f, 0.37f};

TEST(Png, ReadsEveryFilterOfEachKindItTakesAsSdlImageDoes) {
    const PngKind kinds[] = {{"rgb", 2}, {"rgba", 6}, {"palette", 3}, {"palette_alpha", 3, 8, 0, true}};
    for (const PngKind& k : kinds)
        for (Uint32 opaqueFormat : {Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_ARGB8888)})
            for (float scale : kScales) expectSame(write(k.name, makePng(k, 37, 23)), opaqueFormat, scale);
}

TEST(Png, ReadsAllOfTheBuiltArtAsSdlImageDoes) {
    const char* assets = std::getenv("MINIMART_ASSETS");
    ASSERT_TRUE(assets);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(assets) / "art"))
        if (e.path().extension() == ".png") {
            for (float scale : kScales) expectSame(e.path(), SDL_PIXELFORMAT_RGB888, scale);
            ++files;
        }
    EXPECT_GT(files, 0);
}

TEST(Png, LeavesOtherKindsAndBrokenFilesToSdlImage) {
    const Bytes good = makePng({"rgba", 6}, 16, 9);
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"grey", makePng({"grey", 0}, 16, 9)},
        {"interlaced", makePng({"interlaced", 6, 8, 1}, 16, 9)},
        {"empty", {}},
        {"not_png", Bytes(good.size(), 'x')},
    };
    for (std::size_t cut : {std::size_t(7), std::size_t(20), std::size_t(40), good.size() / 2, good.size() - 13})
        cases.push_back({"cut_at_" + std::to_string(cut), Bytes(good.begin(), good.begin() + std::ptrdiff_t(cut))});
    Bytes huge = good;
    huge[16] = 0x7f;  // the width's top byte: far past any image
    cases.push_back({"huge", huge});
    Bytes longChunk = good;
    longChunk[8] = 0x7f;  // the header chunk claims to be longer than the file
    cases.push_back({"long_chunk", longChunk});
    for (const auto& [name, bytes] : cases) {
        bool opaque = true;
        Surface s(sdl::readPng(write(name, bytes), SDL_PIXELFORMAT_RGB888, 1.f, opaque));
        EXPECT_FALSE(s) << name;
    }
    bool opaque = true;
    EXPECT_FALSE(
        sdl::readPng(fs::path(::testing::TempDir()) / "no_such_file.png", SDL_PIXELFORMAT_RGB888, 1.f, opaque));
}

TEST(Png, ABadRowFilterOrDamagedDataIsNotAPicture) {
    bool opaque = true;
    EXPECT_FALSE(Surface(
        sdl::readPng(write("bad_filter", makePng({"rgb", 2}, 40, 30, 17)), SDL_PIXELFORMAT_RGB888, 1.f, opaque)));
    // Damage inside the compressed data: the inflater's own check must catch it.
    const Bytes good = makePng({"rgb", 2}, 40, 30);
    const std::string text(good.begin(), good.end());
    const std::size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    for (std::size_t offset : {std::size_t(6), std::size_t(14), std::size_t(30)}) {
        Bytes bad = good;
        bad[idat + offset] ^= 0x5a;
        EXPECT_FALSE(Surface(sdl::readPng(write("damaged", bad), SDL_PIXELFORMAT_RGB888, 1.f, opaque))) << offset;
    }
}

}  // namespace
}  // namespace mm
