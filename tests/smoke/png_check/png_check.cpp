// Checks that a screenshot shows a picture: enough distinct colours, and given pixels of given colours.
//   png_check FILE MIN_COLOURS [X,Y,#rrggbb ...]     (X, Y from the top left, as in the file)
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
    return std::sscanf(s.c_str(), "%d,%d,#%2x%2x%2x", &x, &y, &r, &g, &b) == 5 && (rgb[0] = int(r), rgb[1] = int(g),
                                                                                    rgb[2] = int(b), true);
}
}  // namespace

int main(int argc, char** argv) {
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
            std::fprintf(stderr, "png_check: %s: pixel %d,%d expected #%02x%02x%02x, got #%02x%02x%02x\n",
                         file.c_str(), x, y, want[0], want[1], want[2], got[0], got[1], got[2]);
            ++failures;
        }
    }
    if (failures) return 1;
    std::printf("png_check: %s: %dx%d, %zu distinct colours\n", file.c_str(), pic->width, pic->height,
                colours.size());
    return 0;
}
