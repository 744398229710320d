// Labels: their layout, and the cache of their lines as textures.
#include "platform/backend/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace mm::sdl {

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
    // A scene's labels at once fill pages of megabytes; kept, that memory would stay for the few lines a frame
    // adds, which a page of a megabyte holds.
    constexpr std::size_t kKeptScratchBytes = 1 << 20;
    if (pageScratch_ && std::size_t(pageScratch_->pitch) * std::size_t(pageScratch_->h) > kKeptScratchBytes)
        pageScratch_.reset();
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
    if (frame_ > kKeepFrames) dropText(frame_ - kKeepFrames);
    for (auto it = labelSizes_.begin(); it != labelSizes_.end();)
        it = frame_ - it->second.seen > kSettleFrames ? labelSizes_.erase(it) : std::next(it);
}

void Renderer::dropText(unsigned usedBefore) {
    bool dropped = false;
    for (auto it = texts_.begin(); it != texts_.end();) {
        const bool old = it->second.lastUsed < usedBefore && !it->second.ahead;
        dropped = dropped || old;
        it = old ? texts_.erase(it) : std::next(it);
    }
    if (dropped) dropSparsePages();
}

void Renderer::dropSparsePages() {
    // A page lives as long as any of its lines: a word that every scene shows would keep a whole scene's page of
    // megabytes. Once a big page's lines cover under a quarter of it, they are let go, to be made again on a page
    // of their own when next drawn; the page goes after this frame, which may still draw them.
    constexpr long kBigPagePixels = 1 << 18;
    struct Use {
        long lines = 0;
        bool ahead = false;
    };
    std::unordered_map<const SDL_Texture*, Use> use;
    for (const auto& [key, t] : texts_) {
        Use& u = use[t.owner.get()];
        u.lines += long(t.tex.size.x * t.tex.size.y);
        u.ahead = u.ahead || t.ahead;
    }
    const auto sparse = [&](const CachedText& t) {
        const Use& u = use[t.owner.get()];
        int w = 0, h = 0;
        if (!t.owner || u.ahead || SDL_QueryTexture(t.owner.get(), nullptr, nullptr, &w, &h) != 0) return false;
        return long(w) * h >= kBigPagePixels && u.lines * 4 < long(w) * h;
    };
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!sparse(it->second)) {
            ++it;
            continue;
        }
        retiredPages_.push_back(std::move(it->second.owner));
        it = texts_.erase(it);
    }
    if (!retiredPages_.empty()) ++generation_;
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

std::vector<TextPool::Job> Renderer::missingLines(const std::vector<GameObject*>& objs, std::size_t from, bool ahead) {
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

}  // namespace mm::sdl
