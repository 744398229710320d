/*
 * Builds asset paths under one shared root folder and finds image sizes without decoding pixels. A
 * size comes from a list read on first use, otherwise from the image's own header, and the answer
 * is remembered per sprite name. Failures are remembered too, until the cache is cleared.
 */
#include "platform/core/Assets.h"

#include <cstdint>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace mm::Assets {
namespace {
std::filesystem::path g_root = "assets";
std::unordered_map<std::string, std::optional<Vec2>> g_sizes;
std::optional<std::unordered_map<std::string, Vec2>> g_nominal;  // read on first use
}  // namespace

void setRoot(std::filesystem::path r) {
    g_root = std::move(r);
    // Both caches are keyed by name without the root, so sizes from the old folder would otherwise
    // answer for the new one.
    clearCache();
}
const std::filesystem::path& root() { return g_root; }
// The web build's art is WebP (smaller to download); the same names.
#ifndef MINIMART_ART_EXTENSION
#define MINIMART_ART_EXTENSION ".png"
#endif
std::filesystem::path imagePath(const std::string& s) { return g_root / "art" / (s + MINIMART_ART_EXTENSION); }
std::filesystem::path soundPath(const std::string& c) { return g_root / "sounds" / (c + ".ogg"); }
std::filesystem::path soundPackPath(const std::string& p) { return g_root / "sounds" / (p + ".pack"); }
std::filesystem::path fontPath(const std::string& f) { return g_root / "fonts" / (f + ".ttf"); }

namespace {
// The build renders each image at the size it is drawn and lists its nominal size (200 px a unit) here.
const std::unordered_map<std::string, Vec2>& nominalSizes() {
    if (!g_nominal) {
        // Filled in before reading, so a list that can't be read counts as empty and isn't tried
        // again on each lookup.
        g_nominal.emplace();
        std::string text, error;
        readFile(g_root / "art" / "nominal_sizes.txt", text, error);
        std::istringstream in(text);
        std::string name;
        float w = 0, h = 0;
        while (in >> name >> w >> h) (*g_nominal)[name] = {w, h};
    }
    return *g_nominal;
}
}  // namespace

std::optional<Vec2> imageSize(const std::string& sprite) {
    if (auto it = g_sizes.find(sprite); it != g_sizes.end()) return it->second;
    std::optional<Vec2> size;
    const auto& nominal = nominalSizes();
    if (auto it = nominal.find(sprite); it != nominal.end()) {
        // A listed size counts only if the image file exists; otherwise the header check below
        // reports it as missing.
        if (fileExists(imagePath(sprite))) return g_sizes[sprite] = it->second;
    }
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::string head, error;
    const bool read = readFile(imagePath(sprite), head, error, 23);  // the signature and the header's size
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    if (read && head.size() >= 24 && std::equal(sig, sig + 8, h)) {
        auto be = [&](int at) {
            // PNG integers are big-endian: bytes 0, 0, 1, 144 give 256 + 144 = 400. Widening
            // before the shift keeps a high top byte out of the sign bit.
            return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 |
                   std::uint32_t(h[at + 3]);
        };
        size = Vec2(float(be(16)), float(be(20)));
    } else {
        log("Image \"" + sprite + "\" is missing or not a PNG (" + imagePath(sprite).string() + ")");
    }
    // An empty result is stored as well, which keeps the message above to one per name.
    g_sizes[sprite] = size;
    return size;
}

void clearCache() {
    g_sizes.clear();
    g_nominal.reset();
}

}  // namespace mm::Assets
