#include "platform/backend/sdl/TextPool.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"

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
    if (!f) logOnce("font:" + name, "Font \"" + name + "\" could not be loaded (" + path.string() + "): " +
                                        lastError() + "; its text is not drawn");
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

TextPool::TextPool() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // The caller works too; three helpers at most, none on one core.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1;
    helperFonts_ = std::make_unique<FontSet[]>(n);
    for (unsigned i = 0; i < n; ++i) helpers_.emplace_back([this, i] { work(i); });
#endif
}

TextPool::~TextPool() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void TextPool::runJobs(FontSet& fonts) {
    for (std::size_t g = next_++; g < groups_.size(); g = next_++)
        for (std::size_t i : groups_[g]) {
            Job& j = (*jobs_)[i];
            j.surface = renderLine(fonts.get(j.font, j.pixelSize, j.outline, frame_), j.font, j.line);
        }
}

void TextPool::render(std::vector<Job>& jobs, unsigned frame) {
    begin(jobs, frame);
    finish();
}

void TextPool::begin(std::vector<Job>& jobs, unsigned frame) {
    // The lines of one font size go to one thread: each thread opening it and making its glyphs would cost
    // more than the lines themselves.
    std::map<std::string, std::vector<std::size_t>> byFont;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        byFont[jobs[i].font + "@" + std::to_string(jobs[i].pixelSize) + "/" + std::to_string(jobs[i].outline)]
            .push_back(i);
    groups_.clear();
    for (auto& [key, lines] : byFont) groups_.push_back(std::move(lines));
    std::sort(groups_.begin(), groups_.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    jobs_ = &jobs;
    next_ = 0;
    frame_ = frame;
    if (groups_.size() < 2 || helpers_.empty()) return;  // the caller does it alone in finish()
    {
        std::lock_guard lock(m_);
        busy_ = helpers_.size();
        ++round_;
    }
    wake_.notify_all();
}

void TextPool::finish() {
    if (!jobs_) return;
    runJobs(callerFonts_);
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return busy_ == 0; });
    jobs_ = nullptr;
}

void TextPool::work(std::size_t slot) {
    unsigned seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        lock.unlock();
        runJobs(helperFonts_[slot]);
        lock.lock();
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace mm::sdl
