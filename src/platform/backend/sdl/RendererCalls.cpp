// The frame's SDL calls, written down as the drawing order makes them and made at the end: a frame that would
// make the same calls as the one on screen is not drawn again, and a draw that later opaque ones hide is left out.
#include "platform/backend/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/SdlUtil.h"

namespace mm::sdl {

namespace {
using Box = Renderer::Box;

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
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

bool Renderer::Call::operator==(const Call& o) const {
    return kind == o.kind && texture == o.texture && wholeSource == o.wholeSource && sameRect(src, o.src) &&
           sameFRect(dst, o.dst) && sameColor(color, o.color) && blend == o.blend && setBlend == o.setBlend &&
           nearest == o.nearest && direct == o.direct && angle == o.angle && flip == o.flip && clipped == o.clipped &&
           sameRect(clip, o.clip) && sameFRect(cover, o.cover) && from == o.from && count == o.count &&
           indexFrom == o.indexFrom && indexCount == o.indexCount;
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

namespace {
// All a call may touch, within `clip` (a clear: all of it).
Box touchedBy(const Renderer::Call& c, const std::vector<SDL_Vertex>& vertices, const Box& clip) {
    using Kind = Renderer::Call::Kind;
    switch (c.kind) {
        case Kind::Clip: return {};
        case Kind::Clear: return clip;
        case Kind::Copy:
        case Kind::Fill: return outer(c.dst).cut(clip);
        case Kind::CopyEx: {
            const float r = float(c.angle) * 3.14159265f / 180.f, cx = c.dst.x + c.dst.w / 2,
                        cy = c.dst.y + c.dst.h / 2;
            const float hw = (std::abs(std::cos(r)) * c.dst.w + std::abs(std::sin(r)) * c.dst.h) / 2 + 1;
            const float hh = (std::abs(std::sin(r)) * c.dst.w + std::abs(std::cos(r)) * c.dst.h) / 2 + 1;
            return outer({cx - hw, cy - hh, 2 * hw, 2 * hh}).cut(clip);
        }
        case Kind::Geometry: {
            if (c.count <= 0) return {};
            const SDL_FPoint first = vertices[std::size_t(c.from)].position;
            float x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
            for (int k = c.from; k < c.from + c.count; ++k) {
                const SDL_FPoint p = vertices[std::size_t(k)].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            return outer({x0, y0, x1 - x0, y1 - y0}).cut(clip);
        }
    }
    return {};
}

Box boxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
Box join(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

std::vector<Renderer::Box> Renderer::clipsOf(const std::vector<Call>& calls) const {
    const Vec2 out = outputSize();
    const Box screen{0, 0, int(out.x), int(out.y)};
    std::vector<Box> clipOf(calls.size(), screen);
    Box clip = screen;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (c.kind == Call::Kind::Clip) clip = c.clipped ? boxOf(c.clip).cut(screen) : screen;
        clipOf[i] = clip;
    }
    return clipOf;
}

std::optional<std::vector<Renderer::Box>> Renderer::changedCalls(const std::vector<Box>& clips) const {
    const std::vector<Box> drawnClips = clipsOf(drawnCalls_);
    const std::size_t n = calls_.size(), m = drawnCalls_.size();
    auto same = [&](std::size_t i, std::size_t j) {
        const Call &a = calls_[i], &b = drawnCalls_[j];
        return a == b &&
               (a.kind != Call::Kind::Geometry || std::memcmp(vertices_.data() + a.from, drawnVertices_.data() + b.from,
                                                              std::size_t(a.count) * sizeof(SDL_Vertex)) == 0);
    };
    // The two lists side by side: where they part (a sprite moved, particles came or went), the calls until they
    // meet again mark where the picture changed. A clip that changed: all of it.
    std::vector<Box> boxes;
    bool whole = false;
    auto changedNow = [&](std::size_t i) {
        whole |= calls_[i].kind == Call::Kind::Clip;
        if (const Box b = touchedBy(calls_[i], vertices_, clips[i]); !b.empty()) boxes.push_back(b);
    };
    auto changedWas = [&](std::size_t j) {
        whole |= drawnCalls_[j].kind == Call::Kind::Clip;
        if (const Box b = touchedBy(drawnCalls_[j], drawnVertices_, drawnClips[j]); !b.empty()) boxes.push_back(b);
    };
    constexpr std::size_t kLookAhead = 64;
    for (std::size_t i = 0, j = 0; (i < n || j < m) && !whole;) {
        if (i < n && j < m && same(i, j)) {
            ++i, ++j;
            continue;
        }
        if (i == n || j == m) {
            if (i < n) changedNow(i++);
            else changedWas(j++);
            continue;
        }
        // One call changed in place, or some came before the next one that stayed, or some went.
        std::size_t came = 0, went = 0;
        if (!(i + 1 < n && j + 1 < m && same(i + 1, j + 1)))
            for (std::size_t d = 1; d <= kLookAhead && !came && !went; ++d) {
                if (i + d < n && same(i + d, j)) came = d;
                else if (j + d < m && same(i, j + d)) went = d;
            }
        if (came) {
            while (came--) changedNow(i++);
        } else if (went) {
            while (went--) changedWas(j++);
        } else {
            changedNow(i++);
            changedWas(j++);
        }
    }
    if (whole) return std::nullopt;
    return boxes;
}

void Renderer::settle(std::vector<Box>& boxes, const std::vector<Box>& clips) const {
    // Boxes are joined where one box costs less than two: each box is a pass over the frame's calls, and the part
    // two share is drawn twice (the same pixels again), while the box around two far apart draws what lies between.
    // In software, a stretched or turned draw that reaches past a box makes it take the draw whole: cut by a clip,
    // its pixels inside could come out a little different (a GPU's scissor leaves them as they are).
    constexpr std::size_t kMostBoxes = 8;
    constexpr long kPassPixels = 64 * 64;  // what a pass costs beyond its pixels
    std::vector<Box> inexact;
    for (std::size_t i = 0; i < calls_.size() && software_; ++i) {
        const Call& c = calls_[i];
        const bool exact = c.kind == Call::Kind::Fill || c.kind == Call::Kind::Clear ||
                           (c.kind == Call::Kind::Copy && !c.nearest &&
                            (c.wholeSource || (int(c.dst.w) == c.src.w && int(c.dst.h) == c.src.h)));
        if (exact || c.kind == Call::Kind::Clip) continue;
        if (const Box t = touchedBy(c, vertices_, clips[i]); !t.empty()) inexact.push_back(t);
    }
    const auto worthJoining = [](const Box& a, const Box& b) {
        return join(a, b).area() <= a.area() + b.area() + kPassPixels;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const Box& t : inexact)
            for (Box& b : boxes)
                if (!t.cut(b).empty() && !t.within(b)) {
                    b = join(b, t);
                    grew = true;
                }
        // Each box takes in those worth joining, until none are.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (!worthJoining(boxes[i], boxes[j])) {
                    ++j;
                    continue;
                }
                boxes[i] = join(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                grew = true;
                j = i + 1;  // the grown box may be worth joining to those it passed
            }
        // Too many: the pairs whose joining adds least, one at a time.
        while (boxes.size() > kMostBoxes) {
            std::size_t bi = 0, bj = 1;
            long least = -1;
            for (std::size_t p = 0; p < boxes.size(); ++p)
                for (std::size_t q = p + 1; q < boxes.size(); ++q) {
                    const long more = join(boxes[p], boxes[q]).area() - boxes[p].area() - boxes[q].area();
                    if (least < 0 || more < least) least = more, bi = p, bj = q;
                }
            boxes[bi] = join(boxes[bi], boxes[bj]);
            boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
            grew = true;
        }
    }
}

std::optional<std::vector<SDL_Rect>> Renderer::changedBoxes() const {
    if (!(software_ || kept_) || drawnCalls_.empty() || drawnOutput_ != outputSize() || drawnGeneration_ != generation_)
        return std::nullopt;
    const std::vector<Box> clips = clipsOf(calls_);
    auto boxes = changedCalls(clips);
    if (!boxes) return std::nullopt;
    settle(*boxes, clips);
    const Vec2 out = outputSize();
    std::vector<SDL_Rect> rects;
    long area = 0;
    for (const Box& b : *boxes) {
        const Box k = b.cut({0, 0, int(out.x), int(out.y)});
        if (k.empty()) continue;
        area += k.area();
        rects.push_back({k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0});
    }
    // Most of the frame changed: drawn whole, without the cutting.
    if (area * 5 > long(out.x * out.y) * 3) return std::nullopt;
    return rects;
}

std::vector<bool> Renderer::hiddenCalls() const {
    const Vec2 out = outputSize();
    const Box screen{0, 0, int(out.x), int(out.y)};
    const std::vector<Box> clipOf = clipsOf(calls_);
    std::vector<bool> hidden(calls_.size(), false);
    std::vector<Box> covers;  // what the calls after the one looked at surely paint over
    const long large = screen.area() / 8;
    for (std::size_t i = calls_.size(); i-- > 0;) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip) continue;
        // The clear ignores the clip.
        const Box touched = touchedBy(c, vertices_, c.kind == Call::Kind::Clear ? screen : clipOf[i]);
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

double Renderer::runCall(const Call& c, const Box& clipBox, const SDL_Rect* within, const Box& screen) {
    double drawn = 0;
    const auto area = [&](const SDL_FRect& r) {
        const Box b =
            Box{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.w)), int(std::lround(r.y + r.h))}
                .cut(clipBox);
        return double(b.area());
    };
    switch (c.kind) {
        case Call::Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            if (within) {  // a clear would ignore the clip
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, within);
            } else {
                SDL_RenderClear(renderer_);
            }
            drawn = double(screen.area());
            break;
        case Call::Kind::Copy:
        case Call::Kind::CopyEx: {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.setBlend) SDL_SetTextureBlendMode(c.texture, c.blend);
            const SDL_Rect* src = c.wholeSource ? nullptr : &c.src;
            if (c.kind == Call::Kind::CopyEx) {
                if (!drawSharedTurn(c)) SDL_RenderCopyExF(renderer_, c.texture, src, &c.dst, c.angle, nullptr, c.flip);
            } else if (c.nearest) {
                SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
                SDL_RenderCopyF(renderer_, c.texture, src, &c.dst);
                SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
            } else {
                SDL_RenderCopyF(renderer_, c.texture, src, &c.dst);
            }
            drawn = c.kind == Call::Kind::Copy ? area(c.dst) : double(std::abs(c.dst.w * c.dst.h));
            break;
        }
        case Call::Kind::Fill: {
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_SetRenderDrawBlendMode(renderer_, c.blend);
            drawn = area(c.dst);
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
            SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.from, c.count, indices_.data() + c.indexFrom,
                               c.indexCount);
            for (int k = c.indexFrom; k + 2 < c.indexFrom + c.indexCount; k += 3) {
                const SDL_FPoint a = vertices_[std::size_t(c.from + indices_[std::size_t(k)])].position;
                const SDL_FPoint b = vertices_[std::size_t(c.from + indices_[std::size_t(k + 1)])].position;
                const SDL_FPoint d = vertices_[std::size_t(c.from + indices_[std::size_t(k + 2)])].position;
                drawn += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            }
            break;
        }
        case Call::Kind::Clip: break;
    }
    return drawn;
}

double Renderer::runCalls(const std::vector<bool>& hidden, const SDL_Rect* within) {
    const Vec2 out = outputSize();
    const double screenArea = std::max(1.0, double(out.x) * double(out.y));
    const Box screen = within ? boxOf(*within) : Box{0, 0, int(out.x), int(out.y)};
    Box clipBox = screen;
    double drawn = 0;
    SDL_RenderSetClipRect(renderer_, within);
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip) {
            clipBox = c.clipped ? boxOf(c.clip).cut(screen) : screen;
            const SDL_Rect r{clipBox.x0, clipBox.y0, std::max(0, clipBox.x1 - clipBox.x0),
                             std::max(0, clipBox.y1 - clipBox.y0)};
            SDL_RenderSetClipRect(renderer_, c.clipped || within ? &r : nullptr);
            continue;
        }
        if (hidden[i] || (within && touchedBy(c, vertices_, clipBox).empty())) continue;
        drawn += runCall(c, clipBox, within, screen);
    }
    return drawn / screenArea;
}

bool Renderer::keepFrame() {
    if (software_ || !SDL_RenderGetWindow(renderer_) || !SDL_RenderTargetSupported(renderer_)) return false;
    const Vec2 out = outputSize();
    if (!kept_ || keptSize_ != out) {
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(out.x), int(out.y));
        keptSize_ = out;
        keptValid_ = false;
        if (kept_) {
            SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
            // Copied pixel for pixel: the nearest texel is the same picture as a smooth one, for far less work
            // where the GPU is a CPU (llvmpipe samples four texels a pixel otherwise).
            SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
        }
    }
    return kept_ != nullptr;
}

void Renderer::execute(bool onlyChanged) {
    const bool kept = keepFrame();
    changed_ = onlyChanged && (software_ || (kept && keptValid_)) ? changedBoxes() : std::nullopt;
    const std::vector<bool> hidden = hiddenCalls();
    findSharedTurns(hidden);
    if (kept) SDL_SetRenderTarget(renderer_, kept_);
    fill_ = 0;
    if (!changed_) fill_ = runCalls(hidden, nullptr);
    else
        for (const SDL_Rect& r : *changed_) fill_ += runCalls(hidden, &r);
    if (kept) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        fill_ += 1;
        keptValid_ = true;
    }
    releaseScratches(false);
    windowParts_ = software_ ? changed_ : std::nullopt;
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
