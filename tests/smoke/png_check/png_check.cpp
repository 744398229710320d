// Checks that a screenshot shows a picture: enough distinct colours, and given pixels of given colours.
//   png_check FILE MIN_COLOURS [X,Y,#rrggbb ...]     (X, Y from the top left, as in the file)
// Or that two screenshots of one screen differ where something moves and nowhere else asked:
//   png_check --changed A B MIN_PIXELS [X,Y,W,H | =X,Y,W,H ...]
//   each box must hold at least MIN_PIXELS pixels that differ; a box written =X,Y,W,H must hold none.
// Exit 0 when it does; 1 with a line saying what was expected and what was found.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"

namespace {
constexpr int kTolerance = 12;  // per channel, of 255: filtering at a flat area's edge moves it a little

int byte(float v) { return int(std::lround(v * 255.f)); }

bool parsePixel(const std::string& s, int& x, int& y, int rgb[3]) {
    unsigned r = 0, g = 0, b = 0;
    return std::sscanf(s.c_str(), "%d,%d,#%2x%2x%2x", &x, &y, &r, &g, &b) == 5 &&
           (rgb[0] = int(r), rgb[1] = int(g), rgb[2] = int(b), true);
}

bool differ(const mm::Color& a, const mm::Color& b) {
    return std::abs(byte(a.r) - byte(b.r)) > kTolerance || std::abs(byte(a.g) - byte(b.g)) > kTolerance ||
           std::abs(byte(a.b) - byte(b.b)) > kTolerance;
}

int compare(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: png_check --changed A B MIN_PIXELS [X,Y,W,H | =X,Y,W,H ...]\n");
        return 2;
    }
    std::string error;
    const auto a = mm::sdl::loadPicture(argv[2], error);
    const auto b = a ? mm::sdl::loadPicture(argv[3], error) : std::nullopt;
    if (!a || !b) {
        std::fprintf(stderr, "png_check: %s\n", error.c_str());
        return 1;
    }
    if (a->width != b->width || a->height != b->height) {
        std::fprintf(stderr, "png_check: %s is %dx%d but %s is %dx%d\n", argv[2], a->width, a->height, argv[3],
                     b->width, b->height);
        return 1;
    }
    const int minPixels = std::atoi(argv[4]);
    int failures = 0;
    for (int i = 5; i < argc; ++i) {
        const bool same = argv[i][0] == '=';
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(argv[i] + (same ? 1 : 0), "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0 || x < 0 ||
            y < 0 || x + w > a->width || y + h > a->height) {
            std::fprintf(stderr, "png_check: \"%s\" is not a box X,Y,W,H inside the picture\n", argv[i]);
            return 2;
        }
        int changed = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) changed += differ(a->at(xx, yy), b->at(xx, yy)) ? 1 : 0;
        const bool ok = same ? changed == 0 : changed >= minPixels;
        std::printf("png_check: box %s: %d pixels differ%s\n", argv[i], changed, ok ? "" : "  <- wrong");
        if (!ok) ++failures;
    }
    if (failures) {
        std::fprintf(stderr, "png_check: %d of the boxes of %s and %s are not as expected\n", failures, argv[2],
                     argv[3]);
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--changed") return compare(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_check FILE MIN_COLOURS [X,Y,#rrggbb ...]\n");
        return 2;
    }
    const std::string file = argv[1];
    const int minColours = std::atoi(argv[2]);
    std::string error;
    const auto pic = mm::sdl::loadPicture(file, error);
    if (!pic) {
        std::fprintf(stderr, "png_check: %s\n", error.c_str());
        return 1;
    }
    std::set<unsigned> colours;
    for (const mm::Color& c : pic->pixels)
        colours.insert(unsigned(byte(c.r)) << 16 | unsigned(byte(c.g)) << 8 | unsigned(byte(c.b)));
    int failures = 0;
    if (int(colours.size()) < minColours) {
        std::fprintf(stderr, "png_check: %s: expected at least %d distinct colours, got %zu\n", file.c_str(),
                     minColours, colours.size());
        ++failures;
    }
    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0, want[3] = {};
        if (!parsePixel(argv[i], x, y, want)) {
            std::fprintf(stderr, "png_check: \"%s\" is not X,Y,#rrggbb\n", argv[i]);
            return 2;
        }
        if (x < 0 || y < 0 || x >= pic->width || y >= pic->height) {
            std::fprintf(stderr, "png_check: %s: pixel %d,%d is outside the %dx%d picture\n", file.c_str(), x, y,
                         pic->width, pic->height);
            ++failures;
            continue;
        }
        const mm::Color c = pic->at(x, y);
        const int got[3] = {byte(c.r), byte(c.g), byte(c.b)};
        bool close = true;
        for (int k = 0; k < 3; ++k) close = close && std::abs(got[k] - want[k]) <= kTolerance;
        if (!close) {
            std::fprintf(stderr, "png_check: %s: pixel %d,%d expected #%02x%02x%02x, got #%02x%02x%02x\n", file.c_str(),
                         x, y, want[0], want[1], want[2], got[0], got[1], got[2]);
            ++failures;
        }
    }
    if (failures) return 1;
    std::printf("png_check: %s: %dx%d, %zu distinct colours\n", file.c_str(), pic->width, pic->height, colours.size());
    return 0;
}
