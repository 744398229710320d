// Pictures without a display: the window's drawing code into a software surface.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <optional>

#include "platform/backend/sdl/Renderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mm::sdl {

namespace {
// The Renderer sits in an optional so that the destructor can end it first, ahead of the two SDL
// objects it only borrows; those two belong to this class.
class SurfaceRenderer : public OffscreenRenderer {
public:
    SurfaceRenderer(SDL_Surface* s, SDL_Renderer* r) : surface_(s), sdlRenderer_(r), renderer_(std::in_place, r, s) {}
    // Renderer's destructor destroys its textures, which needs the SDL renderer alive, and the SDL
    // renderer draws into the surface, so the surface goes last.
    ~SurfaceRenderer() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
    }
    void render(Engine& engine) override {
        renderer_->draw(engine);
        SDL_RenderPresent(sdlRenderer_);  // on a surface: runs the batched commands
    }
    // The frame is planned in both cases; when it is unchanged, the surface keeps the picture it
    // has and false comes back.
    bool renderIfChanged(Engine& engine) override {
        renderer_->plan(engine);
        if (rendered_ && renderer_->unchanged()) return false;
        renderer_->execute(true);
        SDL_RenderPresent(sdlRenderer_);
        rendered_ = true;
        return true;
    }
    bool saveShown(const std::filesystem::path& file, std::string& error) override {
        return renderer_->savePNG(file, error);
    }
    // No present is needed before saving: reading the pixels back runs the queued commands first.
    bool screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) override {
        renderer_->draw(engine);
        return renderer_->savePNG(file, error);
    }
    // Objects without a box are left out. The pointers are to the engine's own objects, so the
    // list is good only while they live.
    std::vector<std::pair<const GameObject*, Rect>> labelInks(Engine& engine) override {
        renderer_->draw(engine);
        std::vector<std::pair<const GameObject*, Rect>> inks;
        engine.forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && o.get<ui::Text>())
                if (auto ink = renderer_->inkBox(o)) inks.emplace_back(&o, *ink);
        });
        return inks;
    }
    void wantImages(const std::vector<std::string>& sprites, bool wait) override {
        renderer_->wantImages(sprites);
        if (wait) renderer_->finishImages();
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
    std::optional<Renderer> renderer_;
    // Set by renderIfChanged alone, so its first call draws even if render() has drawn the same
    // frame before.
    bool rendered_ = false;
};
}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Vec2 size, std::string& error) {
    // The casts cut towards zero, so a side of 0.9 becomes 0 and is refused.
    const int w = int(size.x), h = int(size.y);
    if (w <= 0 || h <= 0) {
        error = "offscreen size must be positive, got " + std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    initImageAndText();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = "no offscreen surface: " + lastError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        error = "no software renderer: " + lastError();
        // Nothing owns the surface yet, so it is freed here; after the return below the
        // SurfaceRenderer frees both.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SurfaceRenderer>(s, r);
}

}  // namespace mm::sdl

namespace mm::sdl {

// Times a frame that only clears and presents; making the surface and renderer isn't counted.
// Gives -1 when either can't be made and 0 when no frames are asked for.
double bareFrameSeconds(Vec2 size, int frames) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (s) SDL_FreeSurface(s);
        return -1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) {
        SDL_SetRenderDrawColor(r, Uint8(i), 40, 60, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    // Reading one pixel waits for the queued commands, as a screenshot does after a drawn frame.
    Uint32 px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    const double secs = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return frames > 0 ? secs / frames : 0;
}

// Times frames of sprites drawn by plain SDL calls, with the images loaded before the clock
// starts. Rects go to SDL as they are, so they must be in surface pixels with min as the top left
// corner. -1 and 0 mean the same as in bareFrameSeconds.
double rawSpritesFrameSeconds(Vec2 size, const std::vector<RawSprite>& sprites, int frames) {
    initImageAndText();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (s) SDL_FreeSurface(s);
        return -1;
    }
    // One texture per file, as the engine shares them.
    std::vector<std::pair<std::filesystem::path, SDL_Texture*>> textures;
    std::vector<SDL_Texture*> forSprite;
    for (const RawSprite& sp : sprites) {
        SDL_Texture* t = nullptr;
        for (auto& [path, tex] : textures)
            if (path == sp.image) t = tex;
        if (!t) {
            t = IMG_LoadTexture(r, sp.image.string().c_str());
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.emplace_back(sp.image, t);
        }
        // Pushed even when null, so that forSprite[k] stays the texture of sprites[k]; the drawing
        // loop skips the null ones.
        forSprite.push_back(t);
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) {
        SDL_SetRenderDrawColor(r, Uint8(i), 40, 60, 255);
        SDL_RenderClear(r);
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            if (!forSprite[k]) continue;
            const RawSprite& sp = sprites[k];
            const SDL_FRect dst{sp.rect.min.x, sp.rect.min.y, sp.rect.size().x, sp.rect.size().y};
            // Alpha is state of the texture, which sprites may share, so it is set before each
            // copy. An alpha of 0.5 gives 127.5, rounded to 128.
            SDL_SetTextureAlphaMod(forSprite[k], Uint8(std::lround(sp.alpha * 255)));
            SDL_RenderCopyExF(r, forSprite[k], nullptr, &dst, sp.angleDegrees, nullptr,
                              sp.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    }
    Uint32 px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    const double secs = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    // Goes through textures, not forSprite, which can hold one texture several times. The renderer
    // is destroyed after them, since SDL frees a renderer's leftover textures with it.
    for (auto& [path, tex] : textures)
        if (tex) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return frames > 0 ? secs / frames : 0;
}

// Gives the pixels row by row from the top, each channel as 0..1 (a byte of 51 becomes 0.2),
// whatever format the file had. On failure the error names the file.
std::optional<Picture> loadPicture(const std::filesystem::path& file, std::string& error) {
    initImageAndText();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "could not read " + file.string() + ": " + lastError();
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        error = "could not convert " + file.string() + ": " + lastError();
        return std::nullopt;
    }
    Picture pic;
    pic.width = s->w;
    pic.height = s->h;
    pic.pixels.reserve(std::size_t(s->w) * std::size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w, so each start is worked out
        // anew.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + 4 * x;  // RGBA32 is r, g, b, a in memory order
            pic.pixels.push_back({p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f});
        }
    }
    SDL_FreeSurface(s);
    return pic;
}

}  // namespace mm::sdl
