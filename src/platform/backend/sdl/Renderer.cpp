#include "platform/backend/sdl/Renderer.h"

#include <SDL_image.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace mm::sdl {

namespace {
constexpr float kPi = 3.14159265358979f;

Uint8 channel(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

float wrap01(float x) { return x - std::floor(x); }

// A size in pixels that no one could tell from `own`: within 2 pixels or 1 %.
bool nearlySize(float drawn, int own) {
    const float d = std::abs(drawn - float(own));
    return d <= 2.f || d <= 0.01f * float(own);
}

// Cuts [a, b] where (t + shift) crosses a whole number, so each piece maps into one copy of the texture.
std::vector<std::pair<float, float>> wrappedSpans(float a, float b, float shift) {
    std::vector<std::pair<float, float>> out;
    float t = a;
    while (t < b - 1e-6f) {
        const float next = std::min(b, t + (1.f - wrap01(t + shift)));
        if (next - t > 1e-6f) out.emplace_back(t, next);
        if (next <= t) break;
        t = next;
    }
    return out;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* drawnInto) : renderer_(renderer), drawnInto_(drawnInto) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A magenta checker for images that can't be loaded: visible, and obviously not art.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32)) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool on = ((x / 8) + (y / 8)) % 2 == 0;
                auto* px = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
                *px = on ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 40, 0, 40, 255);
            }
        placeholder_.texture = SDL_CreateTextureFromSurface(renderer_, s);
        placeholder_.size = {32, 32};
        SDL_FreeSurface(s);
    }
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
        *static_cast<Uint32*>(s->pixels) = SDL_MapRGBA(s->format, 255, 255, 255, 255);
        white_.texture = SDL_CreateTextureFromSurface(renderer_, s);
        white_.size = {1, 1};
        white_.opaque = true;
        white_.solid = {{0, 0}, {1, 1}};
        SDL_FreeSurface(s);
    }
    textures_ = std::make_unique<TextureCache>(renderer_, placeholder_);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
}

Renderer::~Renderer() {
    texts_.clear();
    for (auto& [key, copy] : scaled_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    textures_.reset();
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

Vec2 Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

SDL_FPoint Renderer::toPixels(Vec2 s) const { return {s.x * scale_.x, (screen_.y - s.y) * scale_.y}; }

SDL_FRect Renderer::toPixels(Rect r) const {
    return {r.min.x * scale_.x, (screen_.y - r.max.y) * scale_.y, r.size().x * scale_.x, r.size().y * scale_.y};
}

const Texture& Renderer::texture(const std::string& sprite) { return textures_->get(sprite); }

void Renderer::drawImage(const Texture& tex, const Placement& at, Rect uv, Vec2 offset, Color color) {
    if (!tex.texture || color.a <= 0) return;
    SDL_SetTextureColorMod(tex.texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(tex.texture, channel(color.a));
    // Opaque art is copied, not blended, unless it is faded.
    if (tex.opaque) SDL_SetTextureBlendMode(tex.texture, color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);

    // A mirrored mapping is drawn as a horizontal flip of the unmirrored one.
    const bool mirrored = at.ax.x * at.ay.y - at.ax.y * at.ay.x < 0;
    const Vec2 right = mirrored ? -at.ax : at.ax;
    const double angle = -std::atan2(right.y, right.x) * 180.0 / kPi;  // SDL turns clockwise, y down
    const float unitW = std::hypot(at.ax.x, at.ax.y), unitH = std::hypot(at.ay.x, at.ay.y);

    const Vec2 off{wrap01(offset.x), wrap01(offset.y)};
    const auto spansU = wrappedSpans(uv.min.x, uv.max.x, off.x), spansV = wrappedSpans(uv.min.y, uv.max.y, off.y);
    for (auto [u0, u1] : spansU) {
        for (auto [v0, v1] : spansV) {
            const float tu0 = wrap01(u0 + off.x), tv0 = wrap01(v0 + off.y);
            const float tu1 = tu0 + (u1 - u0), tv1 = tv0 + (v1 - v0);
            SDL_Rect src{int(std::lround(tu0 * tex.size.x)), int(std::lround((1.f - tv1) * tex.size.y)), 0, 0};
            src.w = std::max(1, int(std::lround(tu1 * tex.size.x)) - src.x);
            src.h = std::max(1, int(std::lround((1.f - tv0) * tex.size.y)) - src.y);
            src.x += tex.at.x;
            src.y += tex.at.y;

            const Vec2 mid = at.origin + at.ax * ((u0 + u1) * 0.5f) + at.ay * ((v0 + v1) * 0.5f);
            const SDL_FPoint c = toPixels(mid);
            const float w = unitW * (u1 - u0) * scale_.x, h = unitH * (v1 - v0) * scale_.y;
            SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
            // The plain copy matters for the software renderer: its turned copy makes scratch surfaces.
            if (!mirrored && std::abs(angle) < 0.01) {
                // Drawn within 2 pixels or 1 % of its own size (the art's sizes are rounded): a plain copy at its
                // own size, not a stretch. Pieces of a scrolling image keep their exact edges.
                if (software_ && spansU.size() == 1 && spansV.size() == 1 && nearlySize(dst.w, src.w) &&
                    nearlySize(dst.h, src.h))
                    dst = {c.x - float(src.w) * 0.5f, c.y - float(src.h) * 0.5f, float(src.w), float(src.h)};
                SDL_Texture* scaled = software_ ? scaledCopy(tex, src, dst) : nullptr;
                if (scaled) {
                    SDL_SetTextureColorMod(scaled, channel(color.r), channel(color.g), channel(color.b));
                    SDL_SetTextureAlphaMod(scaled, channel(color.a));
                    SDL_SetTextureBlendMode(scaled,
                                            tex.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(renderer_, scaled, nullptr, &dst);
                } else if (software_ && (int(dst.w) != src.w || int(dst.h) != src.h)) {
                    // Its copy isn't made yet: stretched by the nearest pixel, many times cheaper than smoothly,
                    // for the few frames until the copy comes, and only the part on screen.
                    if (onScreen(src, dst)) {
                        SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeNearest);
                        SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
                        SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
                    }
                } else {
                    SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
                }
            } else
                SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, angle, nullptr,
                                  mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

bool Renderer::onScreen(SDL_Rect& src, SDL_FRect& dst) const {
    // SDL's software stretch of a copy that reaches past the edge goes through a scratch surface of its whole
    // size; the part on screen alone is stretched straight into the frame.
    const Vec2 out = outputSize();
    const float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
    const float x1 = std::min(dst.x + dst.w, out.x), y1 = std::min(dst.y + dst.h, out.y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return true;
    const float sx = float(src.w) / dst.w, sy = float(src.h) / dst.h;
    const int sx0 = src.x + int(std::floor((x0 - dst.x) * sx)), sy0 = src.y + int(std::floor((y0 - dst.y) * sy));
    const int sx1 = src.x + int(std::ceil((x1 - dst.x) * sx)), sy1 = src.y + int(std::ceil((y1 - dst.y) * sy));
    src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
    dst = {std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0)};
    return true;
}

SDL_Texture* Renderer::scaledCopy(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst) {
    // The software renderer draws whole pixels: the size it would stretch the image to.
    const int w = int(dst.w), h = int(dst.h);
    if (w <= 0 || h <= 0 || (w == src.w && h == src.h)) return nullptr;
    const ScaledKey key{tex.texture, src.x, src.y, src.w, src.h, w, h};
    // A copy is made at once, unless the same part was drawn at another size last frame: a growing or
    // shrinking image is stretched as it goes.
    auto& last = lastSize_[{tex.texture, src.x, src.y, src.w, src.h, 0, 0}];
    const bool resized = last.frame != 0 && last.frame + 1 == frame_ && (last.w != w || last.h != h);
    if (last.frame != frame_ || !resized) last = {frame_, w, h};
    auto [it, fresh] = scaled_.try_emplace(key);
    Scaled& entry = it->second;
    entry.lastUsed = frame_;
    if (entry.texture || resized) return entry.texture;
    // A scene's first frame brings many new copies at once: they are made over the frames after it instead,
    // a little each frame.
    if (frame_ < copiesFrom_ || copySeconds_ >= kCopySeconds) return nullptr;
    const Uint64 began = SDL_GetPerformanceCounter();
    struct Spent {
        double& total;
        Uint64 began;
        ~Spent() { total += double(SDL_GetPerformanceCounter() - began) / double(SDL_GetPerformanceFrequency()); }
    } spent{copySeconds_, began};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(tex.texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex.texture, &mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex.texture, &a);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);  // the pixels as they are, alpha included
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_RenderCopy(renderer_, tex.texture, &src, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tex.texture, mode);
    SDL_SetTextureColorMod(tex.texture, r, g, b);
    SDL_SetTextureAlphaMod(tex.texture, a);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    entry.texture = copy;
    return copy;
}

void Renderer::forgetScaled(SDL_Texture* source) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        const bool drop = source ? it->first.source == source : frame_ - it->second.lastUsed > kKeepScaledFrames;
        if (!drop) {
            ++it;
            continue;
        }
        if (it->second.texture) textures_->destroyLater(it->second.texture);
        it = scaled_.erase(it);
    }
    for (auto it = lastSize_.begin(); it != lastSize_.end();) {
        const bool drop = source ? it->first.source == source : frame_ - it->second.frame > 1;
        it = drop ? lastSize_.erase(it) : std::next(it);
    }
}

void Renderer::fillRect(Rect box, Color color) {
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // An opaque box is a plain fill; blended, the software renderer mixes every pixel, at several times the cost.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect r = toPixels(box);
    if (color.a < 1 && software_ && !SDL_GetRenderTarget(renderer_)) {
        // Into the frame's pixels ourselves, once what is queued before it is drawn.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        SDL_Surface* target = window ? SDL_GetWindowSurface(window) : drawnInto_;
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderFlush(renderer_);
        const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
        if (blendFill(target, r, clipped ? &clip : nullptr, c)) return;
    }
    SDL_RenderFillRectF(renderer_, &r);
}

namespace {
constexpr float kEps = 1e-4f;
// Spend at most this much of a frame making textures of images decoded ahead.
constexpr double kUploadSeconds = 0.002;

Rect boundsOf(Vec2 origin, Vec2 ax, Vec2 ay) {
    Rect r{origin, origin};
    r.include(origin + ax);
    r.include(origin + ay);
    r.include(origin + ax + ay);
    return r;
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x + kEps && outer.min.y <= inner.min.y + kEps &&
           outer.max.x >= inner.max.x - kEps && outer.max.y >= inner.max.y - kEps;
}
bool upright(Vec2 ax, Vec2 ay) { return std::abs(ax.y) < kEps && std::abs(ay.x) < kEps; }
}  // namespace

void Renderer::draw(Engine& engine) {
    ++frame_;
    measureScreen(engine);
    // Images decoded ahead wait for the frames after a scene's first, which has enough of its own to do.
    if (engine.scenesLoaded() != scenesSeen_) {
        scenesSeen_ = engine.scenesLoaded();
        copiesFrom_ = frame_ + 1;
        // Lines made ahead age from now, whether this is the scene they were made for or not.
        for (auto& [key, t] : texts_)
            if (t.ahead) {
                t.ahead = false;
                t.lastUsed = frame_;
            }
    }
    if (frame_ >= copiesFrom_) textures_->uploadReady(kUploadSeconds);
    copySeconds_ = 0;
    const Rect whole{{0, 0}, screen_};

    // A UI image that hides the whole screen leaves nothing under it to draw.
    const std::vector<GameObject*> ui = ui::drawList();
    std::size_t uiFrom = 0;
    bool uiCovers = false;
    for (std::size_t i = ui.size(); i-- > 0;) {
        if (coversScreen(*ui[i], whole)) {
            uiFrom = i;
            uiCovers = true;
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    World world;
    if (!uiCovers) world = collectWorld(engine, false);
    // The bars only show where the camera's view doesn't reach, and then only if nothing covers it.
    if (!uiCovers && !(world.covered && contains(world.viewport, whole))) {
        SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer_);
    }
    if (!uiCovers) drawWorld(world);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const std::vector<GameObject*> shown = uncovered(ui, uiFrom);
    prepareText(shown);
    for (GameObject* obj : shown) {
        drawImageElement(*obj);
        drawTextElement(*obj);
    }
    drawWorld(collectWorld(engine, true));  // celebrations that go over the pages
    SDL_RenderSetClipRect(renderer_, nullptr);
    evictText();
    forgetScaled(nullptr);
}

void Renderer::measureScreen(Engine& engine) {
    const Vec2 screen = engine.platform().screenSize();
    screen_ = {std::max(screen.x, 1.f), std::max(screen.y, 1.f)};
    scale_ = outputSize() / screen_;
}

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
    keepLines(lines);
    warmUp();
}

void Renderer::prepareLabels(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<GameObject*> labels;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.get<ui::Text>()) labels.push_back(&o);
        for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : roots) walk(*root);
    std::vector<TextPool::Job> lines = missingLines(labels, 0, true);
    if (lines.empty()) return;
    textPool_.render(lines, frame_);
    keepLines(lines, true);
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

bool Renderer::coversScreen(const GameObject& obj, const Rect& screen) {
    const auto cover = coverOf(obj);
    return cover && upright(cover->ax, cover->ay) && contains(boundsOf(cover->origin, cover->ax, cover->ay), screen);
}

std::optional<ui::ScreenPlacement> Renderer::coverOf(const GameObject& obj) {
    const ui::Image* image = obj.get<ui::Image>();
    if (!image || !image->enabled() || !obj.activeInHierarchy()) return std::nullopt;
    if (ui::drawColor(*image).a < 1.f) return std::nullopt;
    if (image->fillMethod != ui::FillMethod::None && image->fillAmount < 1.f) return std::nullopt;
    const auto placed = ui::imagePlacement(*image);
    if (!placed) return std::nullopt;
    const Texture& tex = image->sprite.empty() ? white_ : texture(image->sprite);
    if (!tex.texture || tex.solid.max.x <= tex.solid.min.x || tex.solid.max.y <= tex.solid.min.y) return std::nullopt;
    return placed->sub(tex.solid);
}

std::vector<GameObject*> Renderer::uncovered(const std::vector<GameObject*>& ui, std::size_t from) {
    std::vector<GameObject*> shown;
    std::vector<ui::ScreenPlacement> covers;  // of the elements drawn after the one looked at
    for (std::size_t i = ui.size(); i-- > from;) {
        if (covers.empty() || !hiddenBy(*ui[i], covers)) shown.push_back(ui[i]);
        if (auto cover = coverOf(*ui[i])) covers.push_back(*cover);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

bool Renderer::hiddenBy(const GameObject& obj, const std::vector<ui::ScreenPlacement>& covers) {
    auto hidden = [&](const ui::ScreenPlacement& drawn) {
        return std::any_of(covers.begin(), covers.end(), [&](const auto& c) { return inside(c, drawn); });
    };
    // What an element draws always meets its own box (a label's line starts, ends or centres in it), so a cover
    // that misses the box can't hide it: most elements are let go here, before a label is measured.
    const auto box = ui::screenPlacement(obj);
    if (!box) return false;
    const Rect bounds = boundsOf(box->origin, box->ax, box->ay);
    if (std::none_of(covers.begin(), covers.end(),
                     [&](const auto& c) { return overlaps(boundsOf(c.origin, c.ax, c.ay), bounds); }))
        return false;
    bool draws = false;
    if (const ui::Image* image = obj.get<ui::Image>(); image && image->enabled() && ui::drawColor(*image).a > 0) {
        if (const auto placed = ui::imagePlacement(*image)) {
            if (!hidden(*placed)) return false;
            draws = true;
        }
    }
    if (const ui::Text* text = obj.get<ui::Text>(); text && text->enabled()) {
        if (const auto ink = inkBox(obj)) {
            if (!hidden(box->sub(*ink))) return false;
            draws = true;
        }
    }
    return draws;
}

bool Renderer::inside(const ui::ScreenPlacement& cover, const ui::ScreenPlacement& drawn) const {
    // A whole-pixel renderer may move either's edges by a pixel, and a turned copy blurs its edge by one.
    constexpr float kMarginPixels = 2;
    const Vec2 ax = cover.ax * scale_, ay = cover.ay * scale_;
    const float det = ax.x * ay.y - ax.y * ay.x;
    const float lenX = std::hypot(ax.x, ax.y), lenY = std::hypot(ay.x, ay.y);
    if (std::abs(det) < 1e-6f || lenX <= 2 * kMarginPixels || lenY <= 2 * kMarginPixels) return false;
    const float mu = kMarginPixels / lenX, mv = kMarginPixels / lenY;
    for (Vec2 corner : drawn.corners()) {
        const Vec2 d = (corner - cover.origin) * scale_;
        const float u = (d.x * ay.y - d.y * ay.x) / det, v = (ax.x * d.y - ax.y * d.x) / det;
        if (u < mu || u > 1 - mu || v < mv || v > 1 - mv) return false;
    }
    return true;
}

Renderer::World Renderer::collectWorld(Engine& engine, bool overUI) {
    World w;
    Camera* cam = Camera::main();
    if (!cam) return w;
    const Rect vp = cam->viewport(), view = cam->worldView();
    if (vp.size().x <= 0 || vp.size().y <= 0 || view.size().x <= 0 || view.size().y <= 0) return w;
    w.shown = true;
    w.overUI = overUI;
    w.viewport = vp;
    w.view = view;
    w.background = {cam->background.r, cam->background.g, cam->background.b, 1};

    const Vec2 unitsToScreen = vp.size() / view.size();
    auto toScreen = [&](Vec2 p) { return vp.min + (p - view.min) * unitsToScreen; };
    engine.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        for (auto& c : o.components()) {
            if (c->removed() || !c->enabled()) continue;
            if (auto* s = dynamic_cast<const Sprite*>(c.get()); s && !overUI) {
                if (s->sprite.empty() || s->color.a <= 0) continue;
                const Vec2 size = s->worldSizeUnscaled();
                const float fx = s->flipX ? -1.f : 1.f;
                const Vec2 c0 = o.transformPoint({0, 0});
                const Vec2 ax = (o.transformPoint({size.x * fx, 0}) - c0) * unitsToScreen;
                const Vec2 ay = (o.transformPoint({0, size.y}) - c0) * unitsToScreen;
                const Vec2 origin = toScreen(c0) - ax * 0.5f - ay * 0.5f;
                const Rect box = boundsOf(origin, ax, ay);
                if (!overlaps(box, vp)) continue;  // off screen
                WorldItem item{s->sortingOrder, s, nullptr, {origin, ax, ay}, box, nullptr};
                w.items.push_back(item);
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get());
                       p && p->overUI == overUI && !p->particles().empty()) {
                w.items.push_back({p->sortingOrder, nullptr, p, {}, vp, nullptr});
            }
        }
    });
    std::stable_sort(w.items.begin(), w.items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });

    // Under the topmost opaque sprite that fills the view nothing shows: not even the camera's background.
    for (std::size_t i = w.items.size(); i-- > 0;) {
        WorldItem& it = w.items[i];
        if (!it.sprite) continue;
        it.tex = &texture(it.sprite->sprite);
        const Sprite& s = *it.sprite;
        const bool wholeImage = s.clip.min.x <= 0 && s.clip.min.y <= 0 && s.clip.max.x >= 1 && s.clip.max.y >= 1;
        if (it.tex->opaque && s.color.a >= 1 && wholeImage && upright(it.at.ax, it.at.ay) && contains(it.box, vp)) {
            w.items.erase(w.items.begin(), w.items.begin() + std::ptrdiff_t(i));
            w.covered = true;
            break;
        }
    }
    for (WorldItem& it : w.items)
        if (it.sprite && !it.tex) it.tex = &texture(it.sprite->sprite);

    // Draws of one image next to each other batch into one on the GPU. Within a sorting order a sprite moves
    // back to the last one of its image when nothing drawn in between overlaps it, so the picture is the same.
    std::vector<WorldItem> grouped;
    grouped.reserve(w.items.size());
    for (WorldItem& it : w.items) {
        std::size_t at = grouped.size();
        if (it.sprite) {
            for (std::size_t k = grouped.size(); k-- > 0;) {
                const WorldItem& g = grouped[k];
                if (!g.sprite || g.order != it.order) break;
                if (g.tex == it.tex) {
                    at = k + 1;
                    break;
                }
                if (overlaps(g.box, it.box)) break;
            }
        }
        grouped.insert(grouped.begin() + std::ptrdiff_t(at), it);
    }
    w.items = std::move(grouped);
    return w;
}

void Renderer::drawWorld(const World& w) {
    if (!w.shown) return;
    if (!w.overUI && !w.covered) fillRect(w.viewport, w.background);
    const SDL_FRect clipF = toPixels(w.viewport);
    const SDL_Rect clip{int(std::lround(clipF.x)), int(std::lround(clipF.y)), int(std::lround(clipF.w)),
                        int(std::lround(clipF.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const WorldItem& it : w.items) {
        if (const Sprite* s = it.sprite) {
            Rect uv = s->clip;
            uv.min = glm::clamp(uv.min, Vec2{0, 0}, Vec2{1, 1});
            uv.max = glm::clamp(uv.max, uv.min, Vec2{1, 1});
            const Vec2 offset = s->material.empty() ? Vec2{0, 0} : Materials::textureOffset(s->material);
            noteDrawn(s->sprite, it.at);
            drawImage(*it.tex, it.at, uv, offset, s->color);
        } else {
            drawParticles(*it.particles, w.viewport, w.view);
        }
    }
}

void Renderer::noteDrawn(const std::string& sprite, const Placement& at) {
    textures_->noteDrawn(sprite, {std::hypot(at.ax.x, at.ax.y) * scale_.x, std::hypot(at.ay.x, at.ay.y) * scale_.y});
}

void Renderer::drawParticles(const ParticleSystem& ps, Rect vp, Rect view) {
    const Vec2 unitsToScreen = vp.size() / view.size();
    auto toScreen = [&](Vec2 w) { return vp.min + (w - view.min) * unitsToScreen; };
    for (const Particle& p : ps.particles()) {
        if (ps.sprites.empty()) break;
        const std::size_t index = std::size_t(std::max(0, p.spriteIndex)) % ps.sprites.size();
        const Texture& tex = texture(ps.sprites[index]);
        const float aspect = tex.size.y > 0 ? tex.size.x / tex.size.y : 1.f;
        const float r = p.rotation * kPi / 180.f;
        const Vec2 ax = Vec2{std::cos(r), std::sin(r)} * (p.size * aspect) * unitsToScreen;
        const Vec2 ay = Vec2{-std::sin(r), std::cos(r)} * p.size * unitsToScreen;
        Color color = p.color;
        if (ps.fade && p.lifetime > 0) color.a *= std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f);
        const Placement at{toScreen(p.position) - ax * 0.5f - ay * 0.5f, ax, ay};
        noteDrawn(ps.sprites[index], at);
        drawImage(tex, at, {{0, 0}, {1, 1}}, {0, 0}, color);
    }
}

// ---- UI

void Renderer::drawImageElement(const GameObject& obj) {
    const ui::Image* image = obj.get<ui::Image>();
    if (!image || !image->enabled()) return;
    const auto placed = ui::imagePlacement(*image);
    if (!placed) return;
    const Placement at{placed->origin, placed->ax, placed->ay};
    const Texture& tex = image->sprite.empty() ? white_ : texture(image->sprite);
    if (!image->sprite.empty()) noteDrawn(image->sprite, at);
    const Color color = ui::drawColor(*image);
    const std::vector<Vec2> shown = image->visiblePolygon();
    if (shown.size() < 3) return;
    if (image->fillMethod == ui::FillMethod::Radial360 && image->fillAmount < 1.f) {
        drawPolygon(tex, at, shown, color);
        return;
    }
    // Full, horizontal and vertical fills are boxes: a clipped copy keeps the batcher's fast path.
    Rect uv{shown[0], shown[0]};
    for (Vec2 p : shown) uv.include(p);
    if (&tex == &white_ && upright(at.ax, at.ay)) {
        // A plain colour box: a filled rectangle costs less than a stretched texture, in software most of all.
        if (color.a > 0) fillRect(boundsOf(at.origin + at.ax * uv.min.x + at.ay * uv.min.y,
                                           at.ax * (uv.max.x - uv.min.x), at.ay * (uv.max.y - uv.min.y)),
                                  color);
        return;
    }
    drawImage(tex, at, uv, {0, 0}, color);
}

void Renderer::drawPolygon(const Texture& tex, const Placement& at, const std::vector<Vec2>& polygon, Color color) {
    if (!tex.texture || color.a <= 0) return;
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(polygon.size());
    for (Vec2 uv : polygon)
        verts.push_back({toPixels(at.origin + at.ax * uv.x + at.ay * uv.y), c, {uv.x, 1.f - uv.y}});
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    SDL_RenderGeometry(renderer_, tex.texture, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

TTF_Font* Renderer::font(const std::string& name, int pixelSize, int outline) {
    return textPool_.callerFonts().get(name, pixelSize, outline, frame_);
}

std::string Renderer::textKey(const std::string& font, int px, int outline, const std::string& line) {
    return font + "@" + std::to_string(px) + "/" + std::to_string(outline) + "\n" + line;
}

const Texture* Renderer::lineTexture(const std::string& fontName, int px, int outline, const std::string& line) {
    const std::string key = textKey(fontName, px, outline, line);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.tex;
    }
    TTF_Font* f = font(fontName, px, outline);
    if (!f) return nullptr;
    // White, tinted at draw time: a label whose colour is tweened doesn't make a texture per frame.
    std::vector<TextPool::Job> one{{fontName, px, outline, line, renderLine(f, fontName, line)}};
    keepLines(one);
    const auto it = texts_.find(key);
    return it != texts_.end() ? &it->second.tex : nullptr;
}

void Renderer::keepLines(std::vector<TextPool::Job>& jobs, bool ahead) {
    // The lines go in rows onto pages, a texture each: on OpenGL making a texture costs a tenth of a millisecond,
    // more than filling it with a line. Tallest first, so that the rows waste little.
    constexpr int kPad = 2;  // transparent, between lines: a smooth stretch reads past a line's edge
    constexpr int kPageWidth = 1024, kPageHeight = 2048;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].surface) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return jobs[a].surface->h > jobs[b].surface->h; });
    std::vector<SDL_Point> at(jobs.size());
    for (std::size_t from = 0; from < order.size();) {
        int x = 0, y = 0, rowH = 0, pageW = 0;
        std::size_t to = from;
        for (; to < order.size(); ++to) {
            const SDL_Surface* s = jobs[order[to]].surface;
            if (x > 0 && x + s->w > kPageWidth) {
                x = 0;
                y += rowH + kPad;
                rowH = 0;
            }
            if (y + s->h > kPageHeight && to > from) break;
            at[order[to]] = {x, y};
            x += s->w + kPad;
            rowH = std::max(rowH, s->h);
            pageW = std::max(pageW, x - kPad);
        }
        const int pageH = y + rowH;
        // Laid out in memory kept from page to page: fresh memory costs more to touch than the lines to copy.
        if (!pageScratch_ || pageScratch_->w < pageW || pageScratch_->h < pageH) {
            const int w = std::max(pageW, pageScratch_ ? pageScratch_->w : 0);
            const int h = std::max(pageH, pageScratch_ ? pageScratch_->h : 0);
            pageScratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        }
        SDL_Texture* tex = nullptr;
        if (pageScratch_) {
            const SDL_Rect used{0, 0, pageW, pageH};
            SDL_FillRect(pageScratch_.get(), &used, 0);
            for (std::size_t k = from; k < to; ++k) {
                SDL_Surface* s = jobs[order[k]].surface;
                SDL_Rect dst{at[order[k]].x, at[order[k]].y, s->w, s->h};
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // its pixels as they are, alpha included
                SDL_BlitSurface(s, nullptr, pageScratch_.get(), &dst);
            }
            tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageW, pageH);
            if (tex && SDL_UpdateTexture(tex, nullptr, pageScratch_->pixels, pageScratch_->pitch) != 0) {
                SDL_DestroyTexture(tex);
                tex = nullptr;
            }
        }
        // Freed with its last line.
        std::shared_ptr<SDL_Texture> owner;
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            owner.reset(tex, [this](SDL_Texture* t) {
                forgetScaled(t);
                SDL_DestroyTexture(t);
            });
        }
        for (std::size_t k = from; tex && k < to; ++k) {
            TextPool::Job& j = jobs[order[k]];
            texts_[textKey(j.font, j.pixelSize, j.outline, j.line)] = {
                {tex, {float(j.surface->w), float(j.surface->h)}, false, at[order[k]], {}}, frame_, owner, ahead};
            ++linesMade_;
        }
        from = to;
    }
    for (TextPool::Job& j : jobs) {
        if (j.surface) SDL_FreeSurface(j.surface);
        j.surface = nullptr;
    }
}

int Renderer::fittingSize(const std::string& fontName, int px, const std::vector<std::string>& lines, float widthPx) {
    // Glyph widths grow about linearly with the size: guess from the widest line, then step down to be sure.
    auto widest = [&](int size) {
        TTF_Font* f = font(fontName, size, 0);
        int most = 0;
        for (const auto& l : lines) {
            int lw = 0, lh = 0;
            if (f && !l.empty() && TTF_SizeUTF8(f, l.c_str(), &lw, &lh) == 0) most = std::max(most, lw);
        }
        return float(most);
    };
    const float wide = widest(px);
    if (wide <= widthPx || widthPx <= 0) return px;
    int size = std::max(1, int(float(px) * widthPx / wide));
    while (size > 1 && widest(size) > widthPx) --size;
    return size;
}

void Renderer::evictText() {
    // Labels that change (timers, scores) would otherwise keep every text they ever showed.
    constexpr unsigned kKeepFrames = 300;
    for (auto it = texts_.begin(); it != texts_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames && !it->second.ahead ? texts_.erase(it) : std::next(it);
    for (auto it = labelSizes_.begin(); it != labelSizes_.end();)
        it = frame_ - it->second.seen > kSettleFrames ? labelSizes_.erase(it) : std::next(it);
}

std::optional<Renderer::TextLayout> Renderer::layoutText(const GameObject& obj, bool ahead) {
    const ui::Text* text = obj.get<ui::Text>();
    if (!text || !text->enabled() || text->text.empty() || text->color.a <= 0) return std::nullopt;
    const auto placed = ui::screenPlacement(obj);
    if (!placed) return std::nullopt;
    TextLayout t;
    t.placed = {placed->origin, placed->ax, placed->ay};
    t.w = std::hypot(placed->ax.x, placed->ax.y);
    t.h = std::hypot(placed->ay.x, placed->ay.y);
    if (t.w <= 0 || t.h <= 0) return std::nullopt;

    // Glyphs are made at output pixels, so high-DPI and scaled screenshots stay sharp.
    t.pxPerUnit = scale_.y > 0 ? scale_.y : 1.f;
    for (std::size_t start = 0;;) {
        const std::size_t nl = text->text.find('\n', start);
        t.lines.push_back(text->text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const int fullPx = std::max(1, int(std::lround(float(ui::screenFontSize(*text)) * t.pxPerUnit)));
    const int px = text->shrinkToFit ? fittingSize(text->font, fullPx, t.lines, t.w * t.pxPerUnit) : fullPx;
    const float outline = text->outlineWidth * ui::screenScale(obj) * t.pxPerUnit * float(px) / float(fullPx);
    t.px = px;
    t.outline = int(std::lround(outline));
    if (ahead) return t;

    // A label that grows or shrinks (a pop, a pulse) would have new glyphs made every frame. While it does, and
    // a moment after, it is drawn scaled down from the next of a few sizes, each 1.41 times the last.
    LabelSize& seen = labelSizes_[&obj];
    if (seen.seen != frame_) {
        if (seen.seen != 0 && seen.px != px) seen.changed = frame_;
        seen.px = px;
        seen.seen = frame_;
    }
    if (seen.changed != 0 && frame_ - seen.changed < kSettleFrames && px > 4) {
        float step = 4;
        while (std::lround(step) < px) step *= 1.41421356f;
        t.px = int(std::lround(step));
        t.glyphScale = float(px) / float(t.px);
        t.outline = int(std::lround(outline / t.glyphScale));
    }
    return t;
}

std::vector<TextPool::Job> Renderer::missingLines(const std::vector<GameObject*>& objs, std::size_t from,
                                                   bool ahead) {
    std::vector<TextPool::Job> jobs;
    std::set<std::string> asked;
    auto need = [&](const std::string& font, int px, int outline, const std::string& line) {
        const std::string key = textKey(font, px, outline, line);
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.ahead |= ahead;  // one the scene shown has too, kept for the one to come
            return;
        }
        if (!line.empty() && asked.insert(key).second) jobs.push_back({font, px, outline, line});
    };
    for (std::size_t i = from; i < objs.size(); ++i) {
        const auto t = layoutText(*objs[i], ahead);
        if (!t) continue;
        const std::string& font = objs[i]->get<ui::Text>()->font;
        for (const std::string& l : t->lines) {
            need(font, t->px, 0, l);
            if (t->outline > 0) need(font, t->px, t->outline, l);
        }
    }
    return jobs;
}

void Renderer::prepareText(const std::vector<GameObject*>& ui) {
    std::vector<TextPool::Job> jobs = missingLines(ui, 0);
    // One new line is drawn where it is met; more than that go to every core at once.
    if (jobs.size() < 2) return;
    textPool_.render(jobs, frame_);
    keepLines(jobs);
}

std::vector<Vec2> Renderer::linePlaces(const TextLayout& t, const ui::Text& text, const std::vector<float>& widths,
                                       float lineH) {
    const float blockW = widths.empty() ? 0.f : *std::max_element(widths.begin(), widths.end());
    const float blockH = lineH * float(widths.size());
    const Rect box{{0, 0}, {t.w, t.h}};
    const float top = ui::alignText(box, {blockW, blockH}, text.alignment, text.verticalAlignment).y + blockH;
    std::vector<Vec2> places;
    for (std::size_t i = 0; i < widths.size(); ++i)
        places.push_back({ui::alignText(box, {widths[i], blockH}, text.alignment, text.verticalAlignment).x,
                          top - lineH * float(i + 1)});
    return places;
}

std::optional<Rect> Renderer::inkBox(const GameObject& obj) {
    // Measured as drawTextElement places them, without making the glyphs.
    const auto layout = layoutText(obj);
    if (!layout) return std::nullopt;
    const ui::Text& text = *obj.get<ui::Text>();
    TTF_Font* f = font(text.font, layout->px, 0);
    if (!f) return std::nullopt;
    const float perPx = layout->glyphScale / layout->pxPerUnit;
    std::vector<float> widths, heights;
    for (const std::string& l : layout->lines) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) != 0) return std::nullopt;
        widths.push_back(float(w) * perPx);
        heights.push_back(float(h) * perPx);
    }
    const std::vector<Vec2> places = linePlaces(*layout, text, widths, float(TTF_FontLineSkip(f)) * perPx);
    std::optional<Rect> ink;
    const float o = float(layout->outline) * perPx;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (widths[i] <= 0) continue;
        const Rect line{places[i] - Vec2{o, o}, places[i] + Vec2{widths[i], heights[i]} + Vec2{o, o}};
        if (!ink) ink = line;
        ink->include(line.min);
        ink->include(line.max);
    }
    if (ink) *ink = {ink->min / Vec2{layout->w, layout->h}, ink->max / Vec2{layout->w, layout->h}};
    return ink;
}

void Renderer::drawTextElement(const GameObject& obj) {
    const auto layout = layoutText(obj);
    if (!layout) return;
    const ui::Text* text = obj.get<ui::Text>();
    // Named copies rather than structured bindings: a lambda below uses them, which clang 14 refuses.
    const Placement placed = layout->placed;
    const float w = layout->w, h = layout->h;
    const float perPx = layout->glyphScale / layout->pxPerUnit;  // screen units per pixel of the glyphs
    const std::vector<std::string>& lines = layout->lines;
    const int px = layout->px, outline = layout->outline;
    const Vec2 right = placed.ax / w, up = placed.ay / h;
    TTF_Font* f = font(text->font, px, 0);
    if (!f) return;
    const float lineH = float(TTF_FontLineSkip(f)) * perPx;
    std::vector<const Texture*> fills;
    std::vector<float> widths;
    for (auto& l : lines) {
        fills.push_back(l.empty() ? nullptr : lineTexture(text->font, px, 0, l));
        widths.push_back(fills.back() ? fills.back()->size.x * perPx : 0.f);
    }
    const std::vector<Vec2> places = linePlaces(*layout, *text, widths, lineH);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Texture* fill = fills[i];
        if (!fill) continue;
        const Vec2 size = fill->size * perPx;
        const float x = places[i].x, y = places[i].y;
        auto place = [&](Vec2 local, Vec2 sz) {
            return Placement{placed.origin + right * local.x + up * local.y, right * sz.x, up * sz.y};
        };
        if (outline > 0) {
            if (const Texture* ring = lineTexture(text->font, px, outline, lines[i])) {
                // The outlined glyphs are `outline` pixels larger on every side.
                const float o = float(outline) * perPx;
                Color oc = text->outlineColor;
                oc.a *= text->color.a;
                drawImage(*ring, place({x - o, y - o}, ring->size * perPx), {{0, 0}, {1, 1}}, {0, 0}, oc);
            }
        }
        drawImage(*fill, place({x, y}, size), {{0, 0}, {1, 1}}, {0, 0}, text->color);
    }
}

void Renderer::drawOverlay(const std::vector<std::string>& lines) {
    constexpr int kPx = 16;
    const float lineH = float(kPx) * 1.3f / scale_.y, pad = 6.f / scale_.y;
    std::vector<const Texture*> shown;
    float width = 0;
    for (const std::string& l : lines) {
        shown.push_back(l.empty() ? nullptr : lineTexture("DejaVuSans", kPx, 0, l));
        if (shown.back()) width = std::max(width, shown.back()->size.x / scale_.x);
    }
    const float top = screen_.y - pad;
    fillRect({{0, top - lineH * float(lines.size()) - pad}, {width + 2 * pad, screen_.y}}, {0, 0, 0, 0.6f});
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]) continue;
        const Vec2 size{shown[i]->size.x / scale_.x, shown[i]->size.y / scale_.y};
        const Vec2 origin{pad, top - lineH * float(i + 1)};
        drawImage(*shown[i], {origin, {size.x, 0}, {0, size.y}}, {{0, 0}, {1, 1}}, {0, 0}, {1, 1, 0.6f, 1});
    }
}

bool Renderer::savePNG(const std::filesystem::path& file, std::string& error) {
    const Vec2 out = outputSize();
    const int w = int(out.x), h = int(out.y);
    if (w <= 0 || h <= 0) {
        error = "nothing to save: the output is empty";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = "no surface for the screenshot: " + lastError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = "could not read the picture back: " + lastError();
    if (ok) {
        // Encoded in memory first: SDL's file writes don't report a failed flush (a full disk, /dev/full).
        std::string png;
        SDL_RWops* mem = SDL_AllocRW();
        if (mem) {
            mem->hidden.unknown.data1 = &png;
            mem->write = [](SDL_RWops* rw, const void* data, size_t size, size_t n) -> size_t {
                static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
                return n;
            };
            mem->close = [](SDL_RWops* rw) {
                SDL_FreeRW(rw);
                return 0;
            };
        }
        ok = mem && IMG_SavePNG_RW(s, mem, 1) == 0;
        if (!ok) error = "could not encode the picture: " + lastError();
        if (ok) ok = writeWholeFile(file, png, error);
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace mm::sdl
