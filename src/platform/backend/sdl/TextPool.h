// Lines of text rendered on several threads at once: a scene's first frame can hold dozens of new labels, and
// each new size of a font rasterises its glyphs from scratch.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <memory>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mm::sdl {

// A font at a pixel size and outline width, opened on the thread that uses it (a FreeType face is not shared).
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
    void work(std::size_t slot);
    void runJobs(FontSet& fonts);

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::vector<Job>* jobs_ = nullptr;
    std::vector<std::vector<std::size_t>> groups_;  // indices into *jobs_, one font size each
    std::atomic<std::size_t> next_{0};
    std::size_t busy_ = 0;
    unsigned round_ = 0, frame_ = 0;
    bool stop_ = false;
    FontSet callerFonts_;
    std::unique_ptr<FontSet[]> helperFonts_;
    std::vector<std::thread> helpers_;
};

}  // namespace mm::sdl
