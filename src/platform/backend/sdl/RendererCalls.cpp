// The frame's SDL calls, written down as the drawing order makes them and made at the end: a frame that would
// make the same calls as the one on screen is not drawn again, and a draw that later opaque ones hide is left out.
#include "platform/backend/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/SdlUtil.h"

namespace mm::sdl {

namespace {
// Pixel boxes as [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    bool within(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

// A renderer may move a box's edges by a pixel either way: what it surely writes, and all it may touch.
Box inner(const SDL_FRect& r) {
    return {int(std::ceil(r.x)) + 1, int(std::ceil(r.y)) + 1, int(std::floor(r.x + r.w)) - 1,
            int(std::floor(r.y + r.h)) - 1};
}
Box outer(const SDL_FRect& r) {
    return {int(std::floor(r.x)) - 1, int(std::floor(r.y)) - 1, int(std::ceil(r.x + r.w)) + 1,
            int(std::ceil(r.y + r.h)) + 1};
}

// Whether the boxes together cover all of `box`: each cell of the grid their edges make is looked at once.
bool coveredByAll(const Box& box, const std::vector<Box>& covers) {
    std::vector<Box> near;
    for (const Box& c : covers)
        if (!c.cut(box).empty()) near.push_back(c);
    if (near.empty()) return false;
    std::vector<int> xs{box.x0, box.x1}, ys{box.y0, box.y1};
    for (const Box& c : near) {
        if (c.x0 > box.x0 && c.x0 < box.x1) xs.push_back(c.x0);
        if (c.x1 > box.x0 && c.x1 < box.x1) xs.push_back(c.x1);
        if (c.y0 > box.y0 && c.y0 < box.y1) ys.push_back(c.y0);
        if (c.y1 > box.y0 && c.y1 < box.y1) ys.push_back(c.y1);
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const Box cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            if (std::none_of(near.begin(), near.end(), [&](const Box& c) { return cell.within(c); })) return false;
        }
    return true;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

bool Renderer::Call::operator==(const Call& o) const {
    return kind == o.kind && texture == o.texture && wholeSource == o.wholeSource && sameRect(src, o.src) &&
           sameFRect(dst, o.dst) && sameColor(color, o.color) && blend == o.blend && setBlend == o.setBlend &&
           nearest == o.nearest && direct == o.direct && angle == o.angle && flip == o.flip &&
           clipped == o.clipped && sameRect(clip, o.clip) && sameFRect(cover, o.cover) && from == o.from &&
           count == o.count && indexFrom == o.indexFrom && indexCount == o.indexCount;
}

void Renderer::callClip(const SDL_Rect* clip) {
    Call c{Call::Kind::Clip};
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    calls_.push_back(c);
}

void Renderer::callClear(SDL_Color color) {
    Call c{Call::Kind::Clear};
    c.color = color;
    calls_.push_back(c);
}

void Renderer::callCopy(Call c) { calls_.push_back(c); }

void Renderer::callGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) {
    Call c{Call::Kind::Geometry};
    c.texture = texture;
    c.from = int(vertices_.size());
    c.count = int(vertices.size());
    c.indexFrom = int(indices_.size());
    c.indexCount = int(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    calls_.push_back(c);
}

bool Renderer::unchanged() const {
    if (drawnOutput_ != outputSize() || drawnGeneration_ != generation_ || calls_ != drawnCalls_ ||
        indices_ != drawnIndices_ || vertices_.size() != drawnVertices_.size())
        return false;
    // SDL_Vertex is floats and bytes without padding: compared as memory.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), drawnVertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

std::vector<bool> Renderer::hiddenCalls() const {
    const Vec2 out = outputSize();
    const Box screen{0, 0, int(out.x), int(out.y)};
    // The clip each call is made under.
    std::vector<Box> clipOf(calls_.size(), screen);
    Box clip = screen;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip)
            clip = c.clipped ? Box{c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h}.cut(screen) : screen;
        clipOf[i] = clip;
    }
    std::vector<bool> hidden(calls_.size(), false);
    std::vector<Box> covers;  // what the calls after the one looked at surely paint over
    const long large = screen.area() / 8;
    for (std::size_t i = calls_.size(); i-- > 0;) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip) continue;
        // The clear ignores the clip; a draw touches its box, turned or not, within the clip.
        Box touched = screen;
        if (c.kind == Call::Kind::Copy || c.kind == Call::Kind::Fill) touched = outer(c.dst).cut(clipOf[i]);
        if (c.kind == Call::Kind::CopyEx) {
            const float r = float(c.angle) * 3.14159265f / 180.f, cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
            const float hw = (std::abs(std::cos(r)) * c.dst.w + std::abs(std::sin(r)) * c.dst.h) / 2 + 1;
            const float hh = (std::abs(std::sin(r)) * c.dst.w + std::abs(std::cos(r)) * c.dst.h) / 2 + 1;
            touched = outer({cx - hw, cy - hh, 2 * hw, 2 * hh}).cut(clipOf[i]);
        }
        if (c.kind == Call::Kind::Geometry) {
            SDL_FRect b{vertices_[std::size_t(c.from)].position.x, vertices_[std::size_t(c.from)].position.y, 0, 0};
            float x1 = b.x, y1 = b.y;
            for (int k = c.from; k < c.from + c.count; ++k) {
                const SDL_FPoint p = vertices_[std::size_t(k)].position;
                b.x = std::min(b.x, p.x), b.y = std::min(b.y, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            touched = outer({b.x, b.y, x1 - b.x, y1 - b.y}).cut(clipOf[i]);
        }
        const bool gone = touched.empty() ||
                          std::any_of(covers.begin(), covers.end(), [&](const Box& k) { return touched.within(k); }) ||
                          (touched.area() >= large && coveredByAll(touched, covers));
        hidden[i] = gone;
        if (!gone && c.cover.w > 0 && c.cover.h > 0) {
            const Box k = inner(c.cover).cut(clipOf[i]);
            if (!k.empty()) covers.push_back(k);
        }
    }
    return hidden;
}

double Renderer::runCalls() {
    const std::vector<bool> hidden = hiddenCalls();
    const Vec2 out = outputSize();
    const double screenArea = std::max(1.0, double(out.x) * double(out.y));
    const Box screen{0, 0, int(out.x), int(out.y)};
    Box clipBox = screen;
    double drawn = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip) {
            SDL_RenderSetClipRect(renderer_, c.clipped ? &c.clip : nullptr);
            clipBox = c.clipped ? Box{c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h}.cut(screen) : screen;
            continue;
        }
        if (hidden[i]) continue;
        const auto area = [&](const SDL_FRect& r) {
            const Box b = Box{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.w)),
                              int(std::lround(r.y + r.h))}.cut(clipBox);
            return double(b.area());
        };
        switch (c.kind) {
            case Call::Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer_);
                drawn += screenArea;
                break;
            case Call::Kind::Copy:
            case Call::Kind::CopyEx: {
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (c.setBlend) SDL_SetTextureBlendMode(c.texture, c.blend);
                const SDL_Rect* src = c.wholeSource ? nullptr : &c.src;
                if (c.kind == Call::Kind::CopyEx) {
                    SDL_RenderCopyExF(renderer_, c.texture, src, &c.dst, c.angle, nullptr, c.flip);
                } else if (c.nearest) {
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
                    SDL_RenderCopyF(renderer_, c.texture, src, &c.dst);
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
                } else {
                    SDL_RenderCopyF(renderer_, c.texture, src, &c.dst);
                }
                drawn += c.kind == Call::Kind::Copy ? area(c.dst) : double(std::abs(c.dst.w * c.dst.h));
                break;
            }
            case Call::Kind::Fill: {
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_SetRenderDrawBlendMode(renderer_, c.blend);
                drawn += area(c.dst);
                if (c.direct) {
                    // Into the frame's pixels ourselves, once what is queued before it is drawn.
                    SDL_Window* window = SDL_RenderGetWindow(renderer_);
                    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : drawnInto_;
                    SDL_Rect clip{};
                    SDL_RenderGetClipRect(renderer_, &clip);
                    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
                    SDL_RenderFlush(renderer_);
                    if (blendFill(target, c.dst, clipped ? &clip : nullptr, c.color)) break;
                }
                SDL_RenderFillRectF(renderer_, &c.dst);
                break;
            }
            case Call::Kind::Geometry: {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.from, c.count,
                                   indices_.data() + c.indexFrom, c.indexCount);
                for (int k = c.indexFrom; k + 2 < c.indexFrom + c.indexCount; k += 3) {
                    const SDL_FPoint a = vertices_[std::size_t(c.from + indices_[std::size_t(k)])].position;
                    const SDL_FPoint b = vertices_[std::size_t(c.from + indices_[std::size_t(k + 1)])].position;
                    const SDL_FPoint d = vertices_[std::size_t(c.from + indices_[std::size_t(k + 2)])].position;
                    drawn += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
                }
                break;
            }
            case Call::Kind::Clip:
                break;
        }
    }
    return drawn / screenArea;
}

void Renderer::execute() {
    fill_ = runCalls();
    drawnCalls_.swap(calls_);
    drawnVertices_.swap(vertices_);
    drawnIndices_.swap(indices_);
    drawnOutput_ = outputSize();
    drawnGeneration_ = generation_;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace mm::sdl
