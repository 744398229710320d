#include "platform/backend/sdl/TextPool.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Jobs.h"

namespace mm::sdl {

namespace {
// FreeType's library is shared by every face: opening and closing faces must take turns.
std::mutex& facesMutex() {
    static std::mutex m;
    return m;
}
constexpr std::size_t kMaxFonts = 12;  // per thread: a label whose size is tweened asks for a new size each frame

// A font file's bytes, read once for the process: each size of it on each thread is opened from them, several
// times faster than from the file. Empty when it can't be read. Called with facesMutex held.
const std::vector<char>& fontBytes(const std::string& name) {
    static std::map<std::string, std::vector<char>> files;
    auto [it, fresh] = files.try_emplace(name);
    if (fresh) {
        if (SDL_RWops* rw = SDL_RWFromFile(Assets::fontPath(name).string().c_str(), "rb")) {
            const Sint64 n = SDL_RWsize(rw);
            if (n > 0) {
                it->second.resize(std::size_t(n));
                if (SDL_RWread(rw, it->second.data(), 1, std::size_t(n)) != std::size_t(n)) it->second.clear();
            }
            SDL_RWclose(rw);
        }
    }
    return it->second;
}
}  // namespace

FontSet::~FontSet() {
    std::lock_guard lock(facesMutex());
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

TTF_Font* FontSet::get(const std::string& name, int pixelSize, int outline, unsigned frame) {
    const std::string key = name + "@" + std::to_string(pixelSize) + "/" + std::to_string(outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame;
        return it->second.font;
    }
    std::lock_guard lock(facesMutex());
    while (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    const auto path = Assets::fontPath(name);
    const std::vector<char>& bytes = fontBytes(name);
    TTF_Font* f = bytes.empty() ? TTF_OpenFont(path.string().c_str(), pixelSize)  // for its message
                                : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    if (!f)
        logOnce("font:" + name, "Font \"" + name + "\" could not be loaded (" + path.string() + "): " + lastError() +
                                    "; its text is not drawn");
    else if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = {f, frame};
    return f;
}

SDL_Surface* renderLine(TTF_Font* font, const std::string& fontName, const std::string& line) {
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) logOnce("text:" + fontName, "Text in \"" + fontName + "\" could not be drawn: " + lastError());
    return s;
}

// One call's lines, shared with the helper jobs it posted; a helper that starts after the caller has finished
// finds the round closed and touches nothing.
struct TextPool::Round {
    std::vector<Job>* jobs = nullptr;
    std::vector<std::vector<std::size_t>> groups;  // indices into *jobs, one font size each
    std::atomic<std::size_t> next{0};
    unsigned frame = 0;
    std::mutex m;
    std::condition_variable done;
    unsigned running = 0;
    bool closed = false;
};

// The caller works too; three helpers at most, none on one core.
TextPool::TextPool() : helpers_(std::clamp(jobs::threaded() ? jobs::cores() : 1u, 1u, 4u) - 1) {
    helperFonts_ = std::make_unique<FontSet[]>(helpers_);
    for (unsigned i = 0; i < helpers_; ++i) freeFonts_.push_back(&helperFonts_[i]);
}

TextPool::~TextPool() {
    finish();
    helping_.wait();  // the fonts go below
}

void TextPool::runJobs(Round& r, FontSet& fonts) {
    for (std::size_t g = r.next++; g < r.groups.size(); g = r.next++)
        for (std::size_t i : r.groups[g]) {
            Job& j = (*r.jobs)[i];
            j.surface = renderLine(fonts.get(j.font, j.pixelSize, j.outline, r.frame), j.font, j.line);
        }
}

void TextPool::render(std::vector<Job>& jobs, unsigned frame) {
    begin(jobs, frame);
    finish();
}

void TextPool::begin(std::vector<Job>& jobs, unsigned frame) {
    finish();
    // The lines of one font size go to one thread: each thread opening it and making its glyphs would cost
    // more than the lines themselves.
    std::map<std::string, std::vector<std::size_t>> byFont;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        byFont[jobs[i].font + "@" + std::to_string(jobs[i].pixelSize) + "/" + std::to_string(jobs[i].outline)]
            .push_back(i);
    round_ = std::make_shared<Round>();
    for (auto& [key, lines] : byFont) round_->groups.push_back(std::move(lines));
    std::sort(round_->groups.begin(), round_->groups.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    round_->jobs = &jobs;
    round_->frame = frame;
    // The caller does it alone in finish() with one size; each helper takes a size of its own.
    const std::size_t sizes = round_->groups.size();
    const std::size_t helpers = sizes < 2 ? 0 : std::min<std::size_t>(helpers_, sizes - 1);
    for (std::size_t i = 0; i < helpers; ++i) helping_.post([this, r = round_] { help(*r); }, jobs::When::Soon);
}

void TextPool::help(Round& r) {
    FontSet* fonts = nullptr;
    {
        std::lock_guard lock(r.m);
        if (r.closed) return;
        ++r.running;
    }
    {
        std::lock_guard lock(fontsMutex_);
        fonts = freeFonts_.back();  // one a helper, and no more helpers than sets
        freeFonts_.pop_back();
    }
    runJobs(r, *fonts);
    {
        std::lock_guard lock(fontsMutex_);
        freeFonts_.push_back(fonts);
    }
    std::lock_guard lock(r.m);
    if (--r.running == 0) r.done.notify_all();
}

void TextPool::finish() {
    if (!round_) return;
    runJobs(*round_, callerFonts_);
    std::unique_lock lock(round_->m);
    round_->closed = true;
    round_->done.wait(lock, [&] { return round_->running == 0; });
    lock.unlock();
    round_.reset();
}

}  // namespace mm::sdl
