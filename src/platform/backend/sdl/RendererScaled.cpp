// Software rendering: copies of images at the size they are drawn, and stretches cut to the screen.
#include "platform/backend/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

namespace mm::sdl {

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

bool Renderer::drawScrolling(const Texture& tex, const Placement& at, Rect uv, Vec2 off, const Call& copy,
                             Color color) {
    const SDL_Rect whole{tex.at.x, tex.at.y, int(std::lround(tex.size.x)), int(std::lround(tex.size.y))};
    const float drawnW = std::hypot(at.ax.x, at.ax.y) * scale_.x, drawnH = std::hypot(at.ay.x, at.ay.y) * scale_.y;
    // Within 2 pixels of its own size the image itself serves, as a plain copy does.
    const bool own = std::abs(drawnW - float(whole.w)) <= 2.f && std::abs(drawnH - float(whole.h)) <= 2.f;
    Call part = copy;
    int w = whole.w, h = whole.h, x0 = whole.x, y0 = whole.y;
    if (!own) {
        part.texture = scaledCopy(tex, whole, {0, 0, drawnW, drawnH});
        if (!part.texture) return false;
        w = int(drawnW), h = int(drawnH), x0 = 0, y0 = 0;
        part.setBlend = true;
        part.blend = tex.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    if (w <= 0 || h <= 0) return false;
    // In whole pixels of the copy: the image's top left on screen, the columns and rows shown (rows from the
    // top, v going up), and the texel each starts from.
    const SDL_FPoint topLeft = toPixels(at.origin + at.ay);
    const int left = int(std::lround(topLeft.x)), top = int(std::lround(topLeft.y));
    const int c0 = int(std::lround(uv.min.x * float(w))), c1 = int(std::lround(uv.max.x * float(w)));
    const int r0 = int(std::lround((1.f - uv.max.y) * float(h))), r1 = int(std::lround((1.f - uv.min.y) * float(h)));
    const int shiftX = int(std::lround(off.x * float(w))), shiftY = int(std::lround(off.y * float(h)));
    const auto wrapTo = [](int v, int n) { return ((v % n) + n) % n; };
    for (int r = r0; r < r1;) {
        const int ty = wrapTo(r - shiftY, h), rows = std::min(r1 - r, h - ty);
        for (int c = c0; c < c1;) {
            const int tx = wrapTo(c + shiftX, w), cols = std::min(c1 - c, w - tx);
            part.src = {x0 + tx, y0 + ty, cols, rows};
            part.dst = {float(left + c), float(top + r), float(cols), float(rows)};
            part.cover = paintedOver(tex, part.dst, false, color);
            callCopy(part);
            c += cols;
        }
        r += rows;
    }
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

void Renderer::dropScaled() {
    for (auto& [key, copy] : scaled_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    scaled_.clear();
    lastSize_.clear();
}

}  // namespace mm::sdl
