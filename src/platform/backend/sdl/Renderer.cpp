// The drawing order of a frame: letterbox bars, world, pages, what goes over them.
#include "platform/backend/sdl/Renderer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/DrawMath.h"
#include "platform/backend/sdl/Png.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace mm::sdl {

using namespace drawing;

namespace {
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

// Spend at most this much of a frame making textures of images decoded ahead.
constexpr double kUploadSeconds = 0.002;
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* drawnInto) : renderer_(renderer), drawnInto_(drawnInto) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    makeBasics();
    textures_ = std::make_unique<TextureCache>(renderer_, placeholder_);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
}

Renderer::~Renderer() { dropTextures(); }

// The textures every frame may draw, whatever the scene.
void Renderer::makeBasics() {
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
}

void Renderer::dropTextures() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    texts_.clear();
    retiredPages_.clear();
    dropScaled();
    releaseScratches(true);
    textures_.reset();
    for (Texture* t : {&placeholder_, &white_}) {
        if (t->texture) SDL_DestroyTexture(t->texture);
        *t = Texture{};
    }
}

void Renderer::deviceReset(bool allTextures) {
    ++generation_;  // drawn again whole, with textures that may have the old ones' addresses
    keptValid_ = false;
    if (!allTextures) {
        dropScaled();  // the render targets: their pictures are gone, the copies are remade as they are drawn
        return;
    }
    // Every texture is gone: images, lines and copies are made again as the next frames draw them.
    dropTextures();
    makeBasics();
    textures_ = std::make_unique<TextureCache>(renderer_, placeholder_);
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

void Renderer::draw(Engine& engine) {
    plan(engine);
    execute();
}

void Renderer::plan(Engine& engine) {
    retiredPages_.clear();  // the frame that could still draw from them is over
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    ++frame_;
    measureScreen(engine);
    // Images decoded ahead wait for the frames after a scene's first, which has enough of its own to do.
    if (engine.scenesLoaded() != scenesSeen_) {
        scenesSeen_ = engine.scenesLoaded();
        copiesFrom_ = frame_ + 1;
        sceneFrame_ = frame_;
        textures_->sceneCame();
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
    callClip(nullptr);
    World world;
    if (!uiCovers) world = collectWorld(engine, false);
    // The bars only show where the camera's view doesn't reach, and then only if nothing covers it.
    if (!uiCovers && !(world.covered && contains(world.viewport, whole))) callClear(kBarColor);
    if (!uiCovers) drawWorld(world);
    callClip(nullptr);
    const std::vector<GameObject*> shown = uncovered(ui, uiFrom);
    prepareText(shown);
    for (GameObject* obj : shown) {
        drawImageElement(*obj);
        drawTextElement(*obj);
    }
    drawWorld(collectWorld(engine, true));  // celebrations that go over the pages
    callClip(nullptr);
    evictText();
    forgetScaled(nullptr);
}

void Renderer::measureScreen(Engine& engine) {
    const Vec2 screen = engine.platform().screenSize();
    screen_ = {std::max(screen.x, 1.f), std::max(screen.y, 1.f)};
    scale_ = outputSize() / screen_;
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
    callClip(&clip);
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
        if (color.a > 0)
            fillRect(boundsOf(at.origin + at.ax * uv.min.x + at.ay * uv.min.y, at.ax * (uv.max.x - uv.min.x),
                              at.ay * (uv.max.y - uv.min.y)),
                     color);
        return;
    }
    drawImage(tex, at, uv, {0, 0}, color);
}

void Renderer::drawPolygon(const Texture& tex, const Placement& at, const std::vector<Vec2>& polygon, Color color) {
    if (!tex.texture || color.a <= 0) return;
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(polygon.size());
    for (Vec2 uv : polygon) verts.push_back({toPixels(at.origin + at.ax * uv.x + at.ay * uv.y), c, {uv.x, 1.f - uv.y}});
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    callGeometry(tex.texture, verts, indices);
}

void Renderer::drawImage(const Texture& tex, const Placement& at, Rect uv, Vec2 offset, Color color) {
    if (!tex.texture || color.a <= 0) return;
    Call copy{Call::Kind::Copy};
    copy.texture = tex.texture;
    copy.color = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // Opaque art is copied, not blended, unless it is faded.
    copy.setBlend = tex.opaque;
    copy.blend = color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;

    // A mirrored mapping is drawn as a horizontal flip of the unmirrored one.
    const bool mirrored = at.ax.x * at.ay.y - at.ax.y * at.ay.x < 0;
    const Vec2 right = mirrored ? -at.ax : at.ax;
    const double angle = -std::atan2(right.y, right.x) * 180.0 / kPi;  // SDL turns clockwise, y down
    const float unitW = std::hypot(at.ax.x, at.ax.y), unitH = std::hypot(at.ay.x, at.ay.y);

    const Vec2 off{wrap01(offset.x), wrap01(offset.y)};
    const bool wholeImage = uv.min.x <= 0 && uv.min.y <= 0 && uv.max.x >= 1 && uv.max.y >= 1 && off == Vec2{0, 0};
    const auto spansU = wrappedSpans(uv.min.x, uv.max.x, off.x), spansV = wrappedSpans(uv.min.y, uv.max.y, off.y);
    // Its pieces' sizes change as it scrolls: each would be a new stretch every frame.
    if (software_ && !mirrored && std::abs(angle) < 0.01 && (spansU.size() > 1 || spansV.size() > 1) &&
        drawScrolling(tex, at, uv, off, copy, color))
        return;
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
                Call c = copy;
                c.src = src;
                c.dst = dst;
                if (scaled) {
                    c.texture = scaled;
                    c.wholeSource = true;
                    c.setBlend = true;
                    c.blend = tex.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                } else if (software_ && (int(dst.w) != src.w || int(dst.h) != src.h)) {
                    // Its copy isn't made yet: stretched by the nearest pixel, many times cheaper than smoothly,
                    // for the few frames until the copy comes, and only the part on screen.
                    if (!onScreen(c.src, c.dst)) continue;
                    c.nearest = true;
                }
                c.cover = paintedOver(tex, c.dst, wholeImage && spansU.size() == 1 && spansV.size() == 1, color);
                callCopy(c);
            } else {
                Call c = copy;
                c.kind = Call::Kind::CopyEx;
                c.src = src;
                c.dst = dst;
                c.angle = angle;
                c.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
                callCopy(c);
            }
        }
    }
}

SDL_FRect Renderer::paintedOver(const Texture& tex, const SDL_FRect& dst, bool wholeImage, Color color) {
    if (color.a < 1) return {};
    if (tex.opaque) return dst;
    const Rect& s = tex.solid;
    if (!wholeImage || s.max.x <= s.min.x || s.max.y <= s.min.y) return {};
    return {dst.x + s.min.x * dst.w, dst.y + (1.f - s.max.y) * dst.h, (s.max.x - s.min.x) * dst.w,
            (s.max.y - s.min.y) * dst.h};
}

void Renderer::fillRect(Rect box, Color color) {
    Call c{Call::Kind::Fill};
    c.color = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // An opaque box is a plain fill; blended, the software renderer mixes every pixel, at several times the cost.
    c.blend = color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.dst = toPixels(box);
    c.direct = color.a < 1 && software_ && !SDL_GetRenderTarget(renderer_);
    if (color.a >= 1) c.cover = c.dst;
    calls_.push_back(c);
}

bool Renderer::savePNG(const std::filesystem::path& file, std::string& error) {
    return savePng(renderer_, file, error);
}

}  // namespace mm::sdl
