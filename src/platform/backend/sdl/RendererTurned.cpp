// Software: turned draws that differ only in where they go are turned once a frame and copied from the turn.
// SDL's software turn of a draw depends only on its image, part, size, angle and flip: its pixels are then
// blended in where the draw goes, with its colour. Turning into a cleared scratch texture without blending keeps
// those pixels as they are, and a plain copy of them with the draw's colour and blending is the same blit.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/backend/sdl/Renderer.h"

namespace mm::sdl {

namespace {
// Frames a scratch texture no turn needed is kept, as a turn of its size may come back.
constexpr unsigned kKeepScratchFrames = 30;
}  // namespace

bool Renderer::TurnKey::operator==(const TurnKey& o) const {
    return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
           w == o.w && h == o.h && angle == o.angle && flip == o.flip;
}

std::size_t Renderer::TurnHash::operator()(const TurnKey& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h}) h = h * 1000003u ^ std::size_t(unsigned(v));
    h = h * 1000003u ^ std::hash<float>()(k.w);
    h = h * 1000003u ^ std::hash<float>()(k.h);
    h = h * 1000003u ^ std::hash<double>()(k.angle);
    return h * 1000003u ^ std::size_t(k.flip);
}

Renderer::TurnKey Renderer::turnKeyOf(const Call& c) {
    const SDL_Rect src = c.wholeSource ? SDL_Rect{} : c.src;
    return {c.texture, src, c.dst.w, c.dst.h, c.angle, c.flip};
}

void Renderer::findSharedTurns(const std::vector<bool>& hidden) {
    turns_.clear();
    for (Scratch& s : scratches_) s.taken = false;
    if (!software_) return;
    std::unordered_map<TurnKey, int, TurnHash> uses;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (c.kind != Call::Kind::CopyEx || hidden[i]) continue;
        // Blended draws only: SDL turns an unblended one another way.
        SDL_BlendMode mode = c.blend;
        if (!c.setBlend) SDL_GetTextureBlendMode(c.texture, &mode);
        if (mode != SDL_BLENDMODE_BLEND) continue;
        if (++uses[turnKeyOf(c)] == 2) turns_.try_emplace(turnKeyOf(c));
    }
}

bool Renderer::drawSharedTurn(const Call& c) {
    const auto it = turns_.find(turnKeyOf(c));
    if (it == turns_.end()) return false;
    SharedTurn& turn = it->second;
    if (!turn.scratch && !makeTurn(c, turn)) {
        turns_.erase(it);
        return false;
    }
    SDL_SetTextureColorMod(turn.scratch, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(turn.scratch, c.color.a);
    // The turn went to (x, y) in the scratch in place of where the draw goes on screen (SDL cuts a software
    // draw's box to whole pixels).
    const SDL_Rect dst{int(c.dst.x) - turn.x + turn.turned.x, int(c.dst.y) - turn.y + turn.turned.y, turn.turned.w,
                       turn.turned.h};
    SDL_RenderCopy(renderer_, turn.scratch, &turn.turned, &dst);
    return true;
}

bool Renderer::makeTurn(const Call& c, SharedTurn& turn) {
    const int w = int(c.dst.w), h = int(c.dst.h);
    if (w <= 0 || h <= 0) return false;
    // A square that holds the draw turned by any angle: one scratch serves a swinging draw all the way.
    const int side = int(std::ceil(std::hypot(double(w), double(h)))) + 4;
    Scratch* scratch = nullptr;
    for (Scratch& s : scratches_)
        if (!s.taken && s.side == side) {
            scratch = &s;
            break;
        }
    if (!scratch) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        scratches_.push_back({t, side, frame_, false});
        scratch = &scratches_.back();
    }
    scratch->taken = true;
    scratch->lastUsed = frame_;
    turn.scratch = scratch->texture;
    turn.x = (side - w) / 2;
    turn.y = (side - h) / 2;
    // What SDL's turn may draw: the turned box about the draw's centre, and a pixel more each way.
    const double r = c.angle * 3.14159265358979 / 180.0, cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    const double hw = (cs * c.dst.w + sn * c.dst.h) / 2 + 2, hh = (sn * c.dst.w + cs * c.dst.h) / 2 + 2;
    const double cx = turn.x + c.dst.w / 2, cy = turn.y + c.dst.h / 2;
    const int x0 = std::max(0, int(std::floor(cx - hw))), y0 = std::max(0, int(std::floor(cy - hh)));
    const int x1 = std::min(side, int(std::ceil(cx + hw))), y1 = std::min(side, int(std::ceil(cy + hh)));
    turn.turned = {x0, y0, x1 - x0, y1 - y0};

    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(c.texture, &mode);
    SDL_SetRenderTarget(renderer_, turn.scratch);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Unblended, uncoloured: the turned pixels as they are, alpha included.
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    const SDL_FRect at{float(turn.x), float(turn.y), c.dst.w, c.dst.h};
    SDL_RenderCopyExF(renderer_, c.texture, c.wholeSource ? nullptr : &c.src, &at, c.angle, nullptr, c.flip);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(c.texture, mode);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return true;
}

void Renderer::releaseScratches(bool all) {
    std::erase_if(scratches_, [&](const Scratch& s) {
        const bool drop = all || frame_ - s.lastUsed > kKeepScratchFrames;
        if (drop) SDL_DestroyTexture(s.texture);
        return drop;
    });
    if (all) turns_.clear();
}

}  // namespace mm::sdl
