// Before a first frame: the textures and labels a scene shows, and every kind of draw tried once.
#include "platform/backend/sdl/Renderer.h"

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace mm::sdl {

void Renderer::prepareShown(Engine& engine) {
    // Its labels, shown or hidden, are rendered on the other cores meanwhile.
    measureScreen(engine);
    std::vector<GameObject*> labels;
    engine.forEachObject([&](GameObject& o) {
        if (o.get<ui::Text>()) labels.push_back(&o);
    });
    std::vector<TextPool::Job> lines = missingLines(labels, 0);
    textPool_.begin(lines, frame_);
    // The workers have most of them in hand; what they haven't begun is decoded here, beside them: those shown
    // now first, then the scene's hidden ones, which its first steps may show (a first start's notice).
    for (GameObject* obj : ui::drawList())
        if (const ui::Image* image = obj->get<ui::Image>(); image && image->enabled() && !image->sprite.empty())
            texture(image->sprite);
    for (bool hidden : {false, true})
        engine.forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() == hidden) return;
            if (const Sprite* s = o.get<Sprite>(); s && !s->sprite.empty()) texture(s->sprite);
            if (const ui::Image* image = o.get<ui::Image>(); image && !image->sprite.empty()) texture(image->sprite);
        });
    textPool_.finish();
    keepLines(lines, true);  // made for the scene's first frame, as lines made ahead for a scene to come
    warmUp();
}

void Renderer::warmUp() {
    // The software renderer draws into the window's fresh memory: the system hands out its pages as they are
    // first written, a few milliseconds for a whole screen, here rather than in the first frame.
    if (software_) {
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
        return;
    }
    // A GPU driver, or OpenGL done in software, makes its code for each kind of draw the first time it is asked
    // for one: every kind the game draws is asked for here, out of sight, rather than in the first frame.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    const SDL_FRect at{0, 0, 2, 2};
    // Clipped (the pages' masks), some drivers draw by other code again.
    const SDL_Rect clip{0, 0, 4, 4};
    for (const SDL_Rect* clipTo : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
        SDL_RenderSetClipRect(renderer_, clipTo);
        // Images of sizes that are powers of two and not are drawn by different code, in each direction.
        const std::pair<int, int> sizes[] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}};
        for (Uint32 format : {Uint32(SDL_PIXELFORMAT_ARGB8888), windowFormat}) {
            for (auto [w, h] : sizes) {
                SDL_Texture* t = format == SDL_PIXELFORMAT_UNKNOWN
                                     ? nullptr
                                     : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
                if (!t) continue;
                const Uint32 pixels[9] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff,
                                          0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
                SDL_UpdateTexture(t, nullptr, pixels, w * 4);
                for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
                    for (SDL_ScaleMode scale : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
                        SDL_SetTextureBlendMode(t, mode);
                        SDL_SetTextureScaleMode(t, scale);
                        SDL_SetTextureColorMod(t, 200, 200, 200);
                        SDL_SetTextureAlphaMod(t, 200);
                        SDL_RenderCopyF(renderer_, t, nullptr, &at);
                        SDL_RenderCopyExF(renderer_, t, nullptr, &at, 10, nullptr, SDL_FLIP_HORIZONTAL);
                        // A texture's scale mode is set at once, not queued with the draws: draw these first.
                        SDL_RenderFlush(renderer_);
                    }
                SDL_DestroyTexture(t);  // SDL draws what it queued with it first
            }
        }
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 128);
            SDL_RenderFillRectF(renderer_, &at);
        }
        const SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                 {{2, 0}, {255, 255, 255, 255}, {1, 0}},
                                 {{0, 2}, {255, 255, 255, 255}, {0, 1}}};
        SDL_RenderGeometry(renderer_, white_.texture, v, 3, nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Reading a pixel back waits for all of it to be drawn.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(renderer_);
}

}  // namespace mm::sdl
