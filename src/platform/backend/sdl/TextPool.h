// Lines of text rendered on several threads at once, the caller's and helper jobs on the runner: a scene's first
// frame can hold dozens of new labels, and each new size of a font rasterises its glyphs from scratch.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Jobs.h"

namespace mm::sdl {

// Fonts at a pixel size and outline width, used by one thread at a time (a FreeType face is not shared).
class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // nullptr when the font can't be opened (said once in the log). `frame` dates its use, for eviction.
    TTF_Font* get(const std::string& name, int pixelSize, int outline, unsigned frame);

private:
    struct Open {
        TTF_Font* font = nullptr;
        unsigned lastUsed = 0;
    };
    std::unordered_map<std::string, Open> fonts_;  // "name@pixels/outline"
};

// White glyphs of one line, tinted at draw time; nullptr (said once in the log) when it can't be drawn.
SDL_Surface* renderLine(TTF_Font* font, const std::string& fontName, const std::string& line);

class TextPool {
public:
    struct Job {
        std::string font;
        int pixelSize = 0, outline = 0;
        std::string line;
        SDL_Surface* surface = nullptr;  // the result, owned by the caller
    };
    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // Renders every job, the calling thread included, and returns when all are done.
    void render(std::vector<Job>& jobs, unsigned frame);
    // The same in two halves: the other threads start on `jobs` (which must stay put), and the caller may do
    // something else before finish() has it help and wait.
    void begin(std::vector<Job>& jobs, unsigned frame);
    void finish();
    // The calling thread's own fonts, for the lines it draws one at a time.
    FontSet& callerFonts() { return callerFonts_; }

private:
    struct Round;
    void help(Round& round);
    static void runJobs(Round& round, FontSet& fonts);

    const unsigned helpers_;        // helper jobs a call posts at most
    std::shared_ptr<Round> round_;  // begun and not yet finished
    FontSet callerFonts_;
    std::unique_ptr<FontSet[]> helperFonts_;  // one a helper at work; a FreeType face is used by one thread at once
    std::mutex fontsMutex_;
    std::vector<FontSet*> freeFonts_;
    jobs::Group helping_;  // last: waited for before the rest goes
};

}  // namespace mm::sdl
