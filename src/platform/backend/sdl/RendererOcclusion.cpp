// What the renderer leaves out because something opaque drawn later hides it.
#include "platform/backend/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/DrawMath.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm::sdl {

using namespace drawing;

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

}  // namespace mm::sdl
